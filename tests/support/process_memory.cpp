#include "tests/support/process_memory.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace testsupport {

std::size_t residentBytes(pid_t pid) {
    std::ifstream statm("/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) +
                        "/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

}  // namespace testsupport
