/*
 * Tests the three helpers behind finding the skin library. trimBlanks strips ASCII spaces and the
 * two-byte full-width blank from both ends, reading the text as single- and double-byte
 * characters. entryExists matches one path pattern case-sensitively and counts folders as well as
 * files. resolveSkinLibraryPath keeps the trimmed starting path when an entry exists there;
 * otherwise it tries the run directory's copy and then the system folder's, and each hit replaces
 * the result before it.
 */
#include <gtest/gtest.h>

#include "shell/skin_library_path.h"
#include "tests/shell/temp_folder.h"

namespace {

using runtime::Text;
using shell::entryExists;
using shell::resolveSkinLibraryPath;
using shell::trimBlanks;
using shelltest::TempFolder;
using shelltest::writeFile;

TEST(SkinLibraryPath, TrimsAsciiAndFullWidthBlanksOnCharacterBoundaries) {
    // Take x followed by three 0xA1 bytes. Walking by characters gives x, then one full-width
    // blank, then a lone lead byte. The last character is not a blank, so nothing is trimmed,
    // whereas a byte-wise scan from the end would cut two bytes.
    const std::pair<Text, Text> cases[] = {
        {"  /a b/c  ", "/a b/c"},
        {"\xA1\xA1 /a\xA1\xA1", "/a"},
        {"\t/a\t", "\t/a\t"},                  // tabs are no blanks
        {"/a\xB0\xA1\xA1\xA1", "/a\xB0\xA1"},  // 啊 then a full-width space
        {"x\xA1\xA1\xA1", "x\xA1\xA1\xA1"},    // blank then a lone lead byte: nothing trailing
        {"\xA1\xB0\xA1\xA1 ", "\xA1\xB0"},     // one double-byte character, then blanks
        {"   ", ""},
        {"\xA1\xA1", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(trimBlanks(text), expected) << text;
}

TEST(SkinLibraryPath, AnEntryExistsLikeAGlobMatch) {
    TempFolder folder;
    writeFile(folder / "SkinH_EL.dll", "x");
    std::filesystem::create_directory(folder / "folder");
    writeFile(folder / "back\\slash", "x");
    const std::string base = folder.path().string();
    EXPECT_TRUE(entryExists(base + "/SkinH_EL.dll"));
    EXPECT_TRUE(entryExists(base + "/folder"));
    EXPECT_TRUE(entryExists(base + "/Skin*.dll"));
    EXPECT_TRUE(entryExists(base + "/SkinH_E?.dll"));
    EXPECT_TRUE(entryExists(base + "/back\\slash"));  // a backslash escapes nothing
    EXPECT_FALSE(entryExists(base + "/skinh_el.dll"));
    EXPECT_FALSE(entryExists(base + "/Other*.dll"));
    EXPECT_FALSE(entryExists(base + "/missing"));
    // An empty pattern matches nothing.
    EXPECT_FALSE(entryExists(""));
}

class ResolveSkinLibraryPath : public testing::Test {
  protected:
    void putLibrary(const TempFolder& folder) { writeFile(folder / "SkinH_EL.dll", "library"); }
    // By default the starting path is the run directory's own copy, so keeping the starting path
    // and taking the run directory's hit give the same text.
    Text startingPath() const { return runDirectory() + "/SkinH_EL.dll"; }
    Text runDirectory() const { return m_run.path().string(); }
    Text systemFolder() const { return m_system.path().string() + "/"; }
    Text resolve() const {
        return resolveSkinLibraryPath(startingPath(), runDirectory(), systemFolder());
    }

    TempFolder m_run;
    TempFolder m_system;
};

TEST_F(ResolveSkinLibraryPath, TakesTheRunDirectorysCopyFirst) {
    putLibrary(m_run);
    putLibrary(m_system);
    EXPECT_EQ(resolve(), startingPath());
}

TEST_F(ResolveSkinLibraryPath, TakesTheSystemFoldersCopyWhenTheRunDirectoryHasNone) {
    putLibrary(m_system);
    EXPECT_EQ(resolve(), systemFolder() + "SkinH_EL.dll");
    const Text withoutSlash = m_system.path().string();
    // A system folder given without a trailing slash gets one added before the name.
    EXPECT_EQ(resolveSkinLibraryPath(startingPath(), runDirectory(), withoutSlash),
              withoutSlash + "/SkinH_EL.dll");
}

TEST_F(ResolveSkinLibraryPath, CountsAFolderOfThatNameInTheRunDirectory) {
    std::filesystem::create_directory(m_run / "SkinH_EL.dll");
    putLibrary(m_system);
    EXPECT_EQ(resolve(), startingPath());
}

TEST_F(ResolveSkinLibraryPath, KeepsTheRunDirectoryPathWhenNoCopyExists) {
    EXPECT_EQ(resolve(), startingPath());
}

TEST_F(ResolveSkinLibraryPath, TrimsTheStartingPathAndKeepsItWhereAnEntryExists) {
    TempFolder elsewhere;
    putLibrary(elsewhere);
    putLibrary(m_run);
    const Text own = (elsewhere / "SkinH_EL.dll").string();
    EXPECT_EQ(resolveSkinLibraryPath("  " + own + "\xA1\xA1", runDirectory(), systemFolder()), own);
}

// When the starting path is missing and both folders hold a copy, the system folder's copy wins,
// because it is tried last.
TEST_F(ResolveSkinLibraryPath, LetsEachLaterHitReplaceAMissingStartingPath) {
    putLibrary(m_run);
    EXPECT_EQ(resolveSkinLibraryPath("/nonexistent/SkinH_EL.dll", runDirectory(), systemFolder()),
              startingPath());
    putLibrary(m_system);
    EXPECT_EQ(resolveSkinLibraryPath("/nonexistent/SkinH_EL.dll", runDirectory(), systemFolder()),
              systemFolder() + "SkinH_EL.dll");
}

}  // namespace
