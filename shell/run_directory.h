// The run directory: the folder that holds the program's executable file.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The path cut off before its last "/"; empty when it has none.
std::string runDirectoryOf(std::string_view executablePath);

// The executable's full path as /proc/self/exe names it; empty when it cannot be read.
std::string executablePath();

// Makes the run directory the current directory (the root for an executable at the root) and
// returns it. From then on relative file names resolve against the program's own folder.
std::string makeRunDirectoryCurrent();

}  // namespace shell
