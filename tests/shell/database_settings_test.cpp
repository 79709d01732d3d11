/*
 * Tests readDatabaseSettings: host and password come from a key=value file while user, database
 * and port are fixed. A file that lacks either key, or that is a directory or is missing, gives
 * none. The build also installs a readable settings file.
 */
#include <gtest/gtest.h>

#include "shell/database_settings.h"
#include "tests/shell/temp_folder.h"

namespace {

using shell::readDatabaseSettings;
using shelltest::TempFolder;
using shelltest::writeFile;

TEST(DatabaseSettings, HostAndPasswordComeFromTheFileTheRestIsFixed) {
    TempFolder folder;
    // The text covers blank and # lines, spaces around key and value, a CRLF ending, and a value
    // split only at its first '=' with '#' kept.
    writeFile(folder / "peizhi.conf",
              "# shop server\n\n  host = 10.0.0.5  \r\npassword=se=cret#1\nuser=admin\nport=1\n");
    const auto settings = readDatabaseSettings(folder / "peizhi.conf");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->host, "10.0.0.5");
    EXPECT_EQ(settings->password, "se=cret#1");
    // The file's user and port lines are ignored.
    EXPECT_EQ(settings->user, "root2");
    EXPECT_EQ(settings->database, "partdb");
    EXPECT_EQ(settings->port, 3306);
}

TEST(DatabaseSettings, AnIncompleteOrUnreadableFileGivesNone) {
    TempFolder folder;
    writeFile(folder / "no-password.conf", "host=127.0.0.1\n");
    writeFile(folder / "no-host.conf", "password=x\n");
    writeFile(folder / "commented.conf", "#host=127.0.0.1\npassword=x\n");
    std::filesystem::create_directory(folder / "folder.conf");
    // folder.conf is a directory and missing.conf is never written.
    for (const char* name :
         {"no-password.conf", "no-host.conf", "commented.conf", "folder.conf", "missing.conf"})
        EXPECT_FALSE(readDatabaseSettings(folder / name)) << name;
}

TEST(DatabaseSettings, TheBuildInstallsAFileBesideTheProgram) {
    const auto settings = readDatabaseSettings(PEIZHI_INSTALLED_SETTINGS);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->host.empty());
    EXPECT_FALSE(settings->password.empty());
}

}  // namespace
