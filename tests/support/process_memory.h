// The memory that a process has in use, for tests that watch it grow or not.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace testsupport {

// Resident set size in bytes, from /proc/<pid>/statm (this process by default); 0 when unknown.
std::size_t residentBytes(pid_t pid = 0);

// The largest resident set size this process has had so far (VmHWM of /proc/self/status).
std::size_t peakResidentBytes();

}  // namespace testsupport
