// The shared libraries that the program loads at run time, remembered by full path so that a
// second request reuses the first load, and unloaded together when the program ends.
#pragma once

#include <map>
#include <string>

namespace windows {

class LoadedLibraries {
  public:
    LoadedLibraries() = default;
    LoadedLibraries(const LoadedLibraries&) = delete;
    LoadedLibraries& operator=(const LoadedLibraries&) = delete;
    ~LoadedLibraries() = default;  // libraries stay loaded until unloadAll()

    // The handle of the library at fullPath, loaded now when it was not loaded before;
    // nullptr when it cannot be loaded. loadedNow tells whether this call loaded it.
    void* load(const std::string& fullPath, bool& loadedNow);
    // Forgets and unloads a library that load() has just loaded.
    void unload(const std::string& fullPath);
    void unloadAll();
    bool isLoaded(const std::string& fullPath) const { return handles_.contains(fullPath); }

  private:
    std::map<std::string, void*> handles_;
};

// The program-wide list.
LoadedLibraries& loadedLibraries();

}  // namespace windows
