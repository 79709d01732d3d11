// Choosing the skin library file: the run directory's copy first, then the system library
// folder's.
#pragma once

#include <string_view>

#include "runtime/text.h"

namespace shell {

inline constexpr std::string_view skinLibraryFileName = "SkinH_EL.dll";
inline constexpr std::string_view systemLibraryFolder = "/usr/local/lib/";

// Whether the file system holds an entry at the path, read as a glob(3) pattern: a directory
// counts, and * ? [ ] match as patterns (a backslash is an ordinary character).
bool entryExists(const runtime::Text& path);

// The text without leading and trailing blanks: ASCII spaces and GBK full-width spaces (the
// byte pair A1 A1, taken only on a character boundary).
runtime::Text trimBlanks(std::string_view text);

// The trimmed starting path when an entry exists there; otherwise the last of
// runDirectory + "/SkinH_EL.dll" and systemFolder + "SkinH_EL.dll" at which one exists;
// otherwise the trimmed starting path. systemFolder gets a "/" at its end when it lacks one.
runtime::Text resolveSkinLibraryPath(std::string_view startingPath, std::string_view runDirectory,
                                     std::string_view systemFolder = systemLibraryFolder);

}  // namespace shell
