// The shared libraries that the program loads at run time (the skin library), each through a
// QLibrary, remembered by full path so that a second request reuses the first load, and unloaded
// together when the program ends.
#pragma once

#include <QLibrary>
#include <memory>
#include <string>
#include <vector>

namespace shell {

class LoadedLibraries {
  public:
    LoadedLibraries() = default;
    LoadedLibraries(const LoadedLibraries&) = delete;
    LoadedLibraries& operator=(const LoadedLibraries&) = delete;
    ~LoadedLibraries() = default;  // libraries stay loaded until unloadAll()

    // The library at fullPath, loaded now when it was not loaded before; nullptr when it cannot
    // be loaded. loadedNow tells whether this call loaded it.
    QLibrary* load(const std::string& fullPath, bool& loadedNow);
    // Forgets and unloads a library that load() has just loaded.
    void unload(const std::string& fullPath);
    void unloadAll();
    bool isLoaded(const std::string& fullPath) const { return find(fullPath) != nullptr; }

  private:
    QLibrary* find(const std::string& fullPath) const;

    std::vector<std::unique_ptr<QLibrary>> m_libraries;
};

// The program-wide list.
LoadedLibraries& loadedLibraries();

}  // namespace shell
