/*
 * Keeps the QLibrary objects in one vector owned by a single program-wide instance; load reuses a
 * library whose file name matches the path or appends a new one, and unload and unloadAll unload
 * each library before dropping it.
 */
#include "shell/loaded_libraries.h"

#include <algorithm>

namespace shell {

namespace {

QString pathOf(const std::string& fullPath) {
    return QString::fromLocal8Bit(fullPath.data(), qsizetype(fullPath.size()));
}

}  // namespace

QLibrary* LoadedLibraries::find(const std::string& fullPath) const {
    const QString path = pathOf(fullPath);
    // A linear search that compares each library's fileName() with the converted path.
    const auto known = std::ranges::find(m_libraries, path, &QLibrary::fileName);
    return known == m_libraries.end() ? nullptr : known->get();
}

QLibrary* LoadedLibraries::load(const std::string& fullPath, bool& loadedNow) {
    loadedNow = false;
    // A path that is already loaded comes back without a second load, and loadedNow stays false.
    if (QLibrary* known = find(fullPath)) return known;
    // Every symbol bound at once, and none of them offered to libraries loaded later.
    auto library = std::make_unique<QLibrary>(pathOf(fullPath));
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) return nullptr;
    loadedNow = true;
    return m_libraries.emplace_back(std::move(library)).get();
}

void LoadedLibraries::unload(const std::string& fullPath) {
    QLibrary* library = find(fullPath);
    if (!library) return;
    library->unload();
    // The entry is erased by pointer, so only the library that was found leaves the list.
    std::erase_if(m_libraries, [library](const auto& kept) { return kept.get() == library; });
}

void LoadedLibraries::unloadAll() {
    for (const auto& library : m_libraries) library->unload();
    m_libraries.clear();
}

LoadedLibraries& loadedLibraries() {
    static LoadedLibraries libraries;
    return libraries;
}

}  // namespace shell
