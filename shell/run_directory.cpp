/*
 * Finds the executable's folder through /proc/self/exe and makes that folder the current
 * directory.
 */
#include "shell/run_directory.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace shell {

std::string runDirectoryOf(std::string_view executablePath) {
    const auto slash = executablePath.rfind('/');
    // For example "/opt/q/app" gives "/opt/q", while "/app" and "app" both give an empty string.
    return slash == std::string_view::npos ? std::string()
                                           : std::string(executablePath.substr(0, slash));
}

std::string executablePath() {
    std::error_code failed;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : path.string();
}

std::string makeRunDirectoryCurrent() {
    const std::string executable = executablePath();
    const std::string runDirectory = runDirectoryOf(executable);
    // An empty run directory is ambiguous: "/app" means the root, while an unreadable or
    // slash-less path means no change of directory.
    const bool atRoot = runDirectory.empty() && executable.starts_with('/');
    if (!runDirectory.empty() || atRoot) (void)chdir(atRoot ? "/" : runDirectory.c_str());
    return runDirectory;
}

}  // namespace shell
