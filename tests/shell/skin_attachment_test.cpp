/*
 * Tests attachSkin with test libraries copied into a temporary folder under the name SkinH_EL.dll.
 * The recording library appends one line of key=value fields per call of its export to the file
 * named by PEIZHI_SKIN_RECORD. It returns PEIZHI_SKIN_ANSWER, or 0 when that is unset, and
 * readSkinRecord turns the file back into maps. The tests check the arguments handed over, that
 * loads are keyed by the normalised full path, and what refusal, a missing export and unloadable
 * paths return and leave in LoadedLibraries.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "shell/skin_attachment.h"
#include "shell/skin_block.h"
#include "tests/shell/skin_record.h"
#include "tests/shell/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using shell::attachSkin;
using shell::builtInSkinBlock;
using shell::LoadedLibraries;
using shelltest::readSkinRecord;
using shelltest::TempFolder;

class AttachSkin : public testing::Test {
  protected:
    // Setting the record variable and clearing the answer before each test means every call is
    // recorded in this test's folder and is accepted unless the test says otherwise.
    void SetUp() override {
        setenv("PEIZHI_SKIN_RECORD", record().c_str(), 1);
        unsetenv("PEIZHI_SKIN_ANSWER");
    }
    void TearDown() override {
        m_libraries.unloadAll();
        unsetenv("PEIZHI_SKIN_RECORD");
        unsetenv("PEIZHI_SKIN_ANSWER");
    }

    std::string record() const { return (m_folder / "record.txt").string(); }
    // fs::copy_file throws when the copy already exists, so each subfolder can take only one
    // library per test.
    std::string place(const char* library, const char* subfolder = "lib") {
        fs::create_directories(m_folder / subfolder);
        const fs::path copy = m_folder / subfolder / "SkinH_EL.dll";
        fs::copy_file(library, copy);
        return copy.string();
    }
    bool attach(const std::string& path) {
        return attachSkin(path, builtInSkinBlock(), nullptr, 0, 0, 0, m_libraries);
    }

    TempFolder m_folder;
    LoadedLibraries m_libraries;
};

TEST_F(AttachSkin, HandsTheBuiltInBlockOnceWithNoPasswordAndThreeZeros) {
    const std::string library = place(PEIZHI_SKIN_STAND_IN);
    EXPECT_TRUE(attach(library));

    const auto calls = readSkinRecord(record());
    ASSERT_EQ(calls.size(), 1u);
    const auto block = builtInSkinBlock();
    EXPECT_EQ(calls[0].at("from"), library);
    EXPECT_EQ(calls[0].at("length"), std::to_string(block.length));
    // head is the first five bytes in hex, while hash covers all length bytes with the same FNV-1a
    // that skinHash computes.
    EXPECT_EQ(calls[0].at("head"), "2e53484500");  // ".SHE" and a zero byte
    EXPECT_EQ(calls[0].at("hash"), shelltest::skinHash(block.data, block.length));
    EXPECT_EQ(calls[0].at("password"), "null");
    EXPECT_EQ(calls[0].at("ints"), "0,0,0");
    EXPECT_TRUE(m_libraries.isLoaded(library));
}

TEST_F(AttachSkin, LoadsByFullPathAndReusesAnEarlierLoad) {
    const std::string library = place(PEIZHI_SKIN_STAND_IN);
    // The same file is reached through . and .., yet both calls record one normalised path and
    // isLoaded knows only that path. So the second attach reuses the first load and still calls
    // the export.
    const std::string roundabout =
        (m_folder / "lib" / "." / ".." / "lib" / "SkinH_EL.dll").string();
    EXPECT_TRUE(attach(roundabout));
    EXPECT_TRUE(attach(library));
    const auto calls = readSkinRecord(record());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].at("from"), library);
    EXPECT_EQ(calls[1].at("from"), library);
    EXPECT_TRUE(m_libraries.isLoaded(library));
    EXPECT_FALSE(m_libraries.isLoaded(roundabout));
}

TEST_F(AttachSkin, ARefusedSkinGivesFalseAndKeepsTheLibraryLoaded) {
    const std::string library = place(PEIZHI_SKIN_STAND_IN);
    // A non-zero answer counts as refusal: 1 here gives false, while the library remains loaded.
    setenv("PEIZHI_SKIN_ANSWER", "1", 1);
    EXPECT_FALSE(attach(library));
    EXPECT_EQ(readSkinRecord(record()).size(), 1u);
    EXPECT_TRUE(m_libraries.isLoaded(library));
}

TEST_F(AttachSkin, ALibraryWithoutTheExportIsUnloadedAgain) {
    const std::string library = place(PEIZHI_SKIN_WITHOUT_EXPORT);
    EXPECT_FALSE(attach(library));
    EXPECT_FALSE(m_libraries.isLoaded(library));
}

TEST_F(AttachSkin, GivesUpQuietlyWhereNoLibraryCanBeLoaded) {
    fs::create_directories(m_folder / "folder" / "SkinH_EL.dll");
    shelltest::writeFile(m_folder / "SkinH_EL.dll", "not a library");
    for (const fs::path& path : {m_folder / "folder" / "SkinH_EL.dll", m_folder / "SkinH_EL.dll",
                                 m_folder / "missing.dll"}) {
        EXPECT_FALSE(attach(path.string())) << path;
        EXPECT_FALSE(m_libraries.isLoaded(path.string())) << path;
    }
    // The absence of any record file shows the export was never reached for any of the three
    // paths.
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(AttachSkin, PassesNoAddressForAnEmptyBlock) {
    const std::string library = place(PEIZHI_SKIN_STAND_IN);
    // data points at a real byte, yet the hash of 0 shows that a null address was passed, because
    // the length is 0.
    const unsigned char unused = 0;
    EXPECT_TRUE(attachSkin(library, {&unused, 0}, nullptr, 0, 0, 0, m_libraries));
    const auto calls = readSkinRecord(record());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].at("length"), "0");
    EXPECT_EQ(calls[0].at("hash"), "00000000");  // the stand-in writes 0 for a null address
}

TEST(BuiltInSkin, IsOurOwnBlockInTheLibrarysFormat) {
    const auto block = builtInSkinBlock();
    // This is checked before memcmp, so comparing five bytes never reads past the block.
    ASSERT_GT(block.length, 5u);
    EXPECT_EQ(std::memcmp(block.data, ".SHE\0", 5), 0);
}

}  // namespace
