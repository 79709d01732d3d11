// The memory that a process has in use, for tests that watch it grow or not.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace testsupport {

// Resident set size in bytes, from /proc/<pid>/statm (this process by default); 0 when unknown.
std::size_t residentBytes(pid_t pid = 0);

// The largest resident set size this process has had so far (VmHWM of /proc/self/status).
std::size_t peakResidentBytes();

// Resets that peak to the present resident set size (writing 5 to /proc/self/clear_refs), so
// that the peak of what follows can be measured; false when it cannot.
bool resetPeakResident();

// The bytes that this process has allocated and not freed: the allocator's own count (under
// AddressSanitizer the sanitizer's, which leaves out the freed blocks it keeps in quarantine; else
// mallinfo2). Unlike the resident set size it does not follow what the allocator keeps for reuse.
std::size_t bytesInUse();

}  // namespace testsupport
