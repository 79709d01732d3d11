/*
 * Reads how much memory this process uses. The resident figures come from Linux /proc files, and
 * the bytes still allocated come from the allocator's own count: AddressSanitizer's when it is
 * built in, otherwise mallinfo2. The /proc readers return 0 when the file cannot be read or
 * parsed.
 */
#include "tests/support/process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// GCC signals AddressSanitizer with __SANITIZE_ADDRESS__, and Clang signals it through
// __has_feature.
#define PEIZHI_ASAN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PEIZHI_ASAN_ALLOCATOR 1
#endif
#endif

#ifdef PEIZHI_ASAN_ALLOCATOR
// From the sanitizer's allocator interface (whose header not every compiler ships).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testsupport {

std::size_t residentBytes(pid_t pid) {
    std::ifstream statm("/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) +
                        "/statm");
    std::size_t pages = 0, resident = 0;
    // In statm, the first field is all pages and the second is resident pages. For example, 2500
    // resident pages of 4096 bytes give 10240000.
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    return bool(clear << "5" << std::flush);
}

std::size_t bytesInUse() {
#ifdef PEIZHI_ASAN_ALLOCATOR
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts the heap bytes handed out and hblkhd the bytes in separately mapped blocks,
    // so large allocations are counted too.
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace testsupport
