/*
 * Checks that runDirectoryOf cuts an executable path at its last slash, giving an empty text for a
 * bare name or for one directly under the root, and that executablePath is absolute and names this
 * test binary.
 */
#include <gtest/gtest.h>

#include "shell/run_directory.h"

namespace {

TEST(RunDirectory, IsThePathBeforeItsLastSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/peizhi/bin/peizhi", "/opt/peizhi/bin"},
        {"/home/店员/报价/peizhi", "/home/店员/报价"},
        {"/peizhi", ""},  // at the root: made current as "/"
        {"peizhi", ""},
        {"/a/b/", "/a/b"},
    };
    for (const auto& [executable, expected] : cases)
        EXPECT_EQ(shell::runDirectoryOf(executable), expected) << executable;
}

TEST(RunDirectory, ExecutablePathNamesThisTestProgram) {
    const std::string path = shell::executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(path.ends_with("/shell_unit_tests")) << path;
}

}  // namespace
