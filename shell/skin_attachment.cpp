/*
 * Loads the skin library by its normalised full path, binds its SkinH_AttachRes export and hands
 * it the skin block, giving false at any failed step.
 */
#include "shell/skin_attachment.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/skin_library_path.h"

namespace shell {

namespace {

std::optional<std::string> fullPathOf(const runtime::Text& path) {
    std::error_code failed;
    const auto full = std::filesystem::absolute(path, failed);
    if (failed) return std::nullopt;
    // Normalising makes "./a/../SkinH_EL.dll" and "SkinH_EL.dll" one key in the loaded-library
    // list, both resolved against the current directory.
    return full.lexically_normal().string();
}

// The export of the library at the path, loading the library when needed.
SkinAttachFunction bindExport(const runtime::Text& libraryPath, LoadedLibraries& libraries) {
    if (!entryExists(libraryPath)) return nullptr;
    const auto fullPath = fullPathOf(libraryPath);
    if (!fullPath) return nullptr;
    bool loadedNow = false;
    QLibrary* library = libraries.load(*fullPath, loadedNow);
    if (!library) return nullptr;
    const auto attach = reinterpret_cast<SkinAttachFunction>(library->resolve("SkinH_AttachRes"));
    // Only a library that this call loaded is unloaded, so one that was loaded earlier stays
    // loaded.
    if (!attach && loadedNow) libraries.unload(*fullPath);
    return attach;
}

}  // namespace

bool attachSkin(const runtime::Text& libraryPath, SkinBlock skin, const char* password, int first,
                int second, int third, LoadedLibraries& libraries) {
    const SkinAttachFunction attach = bindExport(libraryPath, libraries);
    // The export takes an int length, so longer blocks are refused; an empty block is passed as
    // nullptr.
    if (!attach || skin.length > std::size_t(INT_MAX)) return false;
    const void* data = skin.length > 0 ? skin.data : nullptr;
    return attach(data, int(skin.length), password, first, second, third) == 0;
}

}  // namespace shell
