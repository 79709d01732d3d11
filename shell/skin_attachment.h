// Handing the built-in skin to the skin library's export SkinH_AttachRes.
#pragma once

#include <cstddef>

#include "runtime/text.h"
#include "shell/loaded_libraries.h"

namespace shell {

// int SkinH_AttachRes(const void* data, int length, const char* password, int, int, int);
// 0 means the skin was applied.
using SkinAttachFunction = int (*)(const void*, int, const char*, int, int, int);

struct SkinBlock {
    const unsigned char* data = nullptr;
    std::size_t length = 0;
};

// Loads the library at the path (made absolute; a library loaded before under the same full
// path is reused and stays loaded), binds SkinH_AttachRes and calls it once with the block.
// True when the export answered 0. Every failure is silent: no entry at the path, a file that
// is no loadable library, a library without the export (unloaded again when this call loaded
// it), or a refused skin.
bool attachSkin(const runtime::Text& libraryPath, SkinBlock skin, const char* password, int first,
                int second, int third, LoadedLibraries& libraries = loadedLibraries());

}  // namespace shell
