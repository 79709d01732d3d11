/*
 * Trims GBK-aware blanks from a path and chooses the skin library among the starting path, the run
 * directory's copy and the system folder's copy, testing each with glob(3).
 */
#include "shell/skin_library_path.h"

#include <glob.h>

#include <algorithm>

namespace shell {

using runtime::Text;

namespace {

bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// The length in bytes of the character that starts at text[at].
std::size_t characterLength(std::string_view text, std::size_t at) {
    // A lead byte in the text's last position counts as one byte, so the walk never steps past the
    // end.
    return isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

bool isBlank(std::string_view text, std::size_t at, std::size_t length) {
    const std::string_view character = text.substr(at, length);
    return character == " " || character == "\xA1\xA1";
}

}  // namespace

bool entryExists(const Text& path) {
    glob_t matches{};
    const bool found = glob(path.c_str(), GLOB_NOESCAPE | GLOB_NOSORT, nullptr, &matches) == 0 &&
                       matches.gl_pathc > 0;
    globfree(&matches);
    return found;
}

Text trimBlanks(std::string_view text) {
    std::size_t begin = text.size();
    std::size_t end = 0;
    // Walking by character keeps an A1 A1 pair that spans two characters from counting as a blank.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (!isBlank(text, at, length)) {
            begin = std::min(begin, at);
            end = at + length;
        }
        at += length;
    }
    // All blanks leave begin at size and end at 0, which gives an empty text; a space, a
    // full-width space, "ab" and a space give "ab".
    return begin < end ? Text(text.substr(begin, end - begin)) : Text();
}

Text resolveSkinLibraryPath(std::string_view startingPath, std::string_view runDirectory,
                            std::string_view systemFolder) {
    Text path = trimBlanks(startingPath);
    if (entryExists(path)) return path;

    const Text besideProgram = Text(runDirectory) + "/" + Text(skinLibraryFileName);
    if (entryExists(besideProgram)) path = besideProgram;

    Text folder(systemFolder);
    if (folder.empty() || folder.back() != '/') folder += '/';
    const Text inSystemFolder = folder + Text(skinLibraryFileName);
    // Checked last, so when both copies exist the system folder's copy wins.
    if (entryExists(inSystemFolder)) path = inSystemFolder;
    return path;
}

}  // namespace shell
