/*
 * Keeps dlopen handles keyed by full path, so loading one library twice gives the same handle. A
 * single library can be unloaded, or all of them at the end of the program.
 */
#include "windows/loaded_libraries.h"

#include <dlfcn.h>

namespace windows {

void* LoadedLibraries::load(const std::string& fullPath, bool& loadedNow) {
    loadedNow = false;
    if (auto known = handles_.find(fullPath); known != handles_.end()) return known->second;
    // RTLD_NOW resolves every symbol now, so a missing symbol makes this return nullptr instead of
    // failing at a later call.
    void* handle = dlopen(fullPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    handles_.emplace(fullPath, handle);
    loadedNow = true;
    return handle;
}

void LoadedLibraries::unload(const std::string& fullPath) {
    auto known = handles_.find(fullPath);
    if (known == handles_.end()) return;
    dlclose(known->second);
    handles_.erase(known);
}

void LoadedLibraries::unloadAll() {
    for (auto& [path, handle] : handles_) dlclose(handle);
    handles_.clear();
}

LoadedLibraries& loadedLibraries() {
    static LoadedLibraries libraries;
    return libraries;
}

}  // namespace windows
