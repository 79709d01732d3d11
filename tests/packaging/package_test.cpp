// `cmake --install` and the Debian package, from this build tree: what goes where (the program,
// peizhi-check, the back-office SQL and guide), the links, the settings file's mode, the desktop
// entry (checked with desktop-file-validate) and the package's dependencies.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/shell/child_process.h"
#include "tests/shell/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using shelltest::runForOutput;
using shelltest::TempFolder;

// The path is absolute; the tests drop its leading '/' with substr(1) to join it under a temporary
// root.
const std::string installDir = PEIZHI_INSTALL_DIR;  // /opt/peizhi
const int iconSizes[] = {16, 32, 48, 256};

// Reads the file as raw bytes; a file that cannot be opened yields an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Splits each line at its first '=', so "Exec=a=b" gives the key Exec and the value "a=b". Lines
// with no '=', such as the group header, are skipped, a repeated key keeps its last value, and
// localised keys such as Name[en] stay separate keys.
std::map<std::string, std::string> desktopEntry(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(readAll(file));
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// The desktop entry passes desktop-file-validate and says what a menu needs.
void expectGoodDesktopEntry(const fs::path& file) {
    EXPECT_TRUE(runForOutput({"desktop-file-validate", file.string()})) << file;
    const auto keys = desktopEntry(file);
    const std::map<std::string, std::string> expected{
        {"Type", "Application"},
        {"Name", "配置清单"},
        {"Name[en]", "PC Configuration Quote"},
        {"Exec", installDir + "/peizhi"},
        {"Icon", "peizhi"},
        {"Categories", "Office;"},
    };
    // Only the listed keys are checked, and other keys may be present. The ASSERT leaves only this
    // helper, not the calling test.
    for (const auto& [key, value] : expected) {
        const auto found = keys.find(key);
        ASSERT_NE(found, keys.end()) << key;
        EXPECT_EQ(found->second, value) << key;
    }
}

// For example, share "/usr/share" and size 48 give
// "/usr/share/icons/hicolor/48x48/apps/peizhi.png".
std::string iconPath(const std::string& share, int size) {
    const std::string side = std::to_string(size);
    return share + "/icons/hicolor/" + side + "x" + side + "/apps/peizhi.png";
}

TEST(Install, PutsProgramCheckAndSettingsInTheirFolderLinksInBinTheDesktopEntryIconsAndSql) {
    TempFolder root;
    // DESTDIR sends every file under the temporary root while the prefix stays /usr/local, so
    // paths and link targets are the ones a real install would have.
    ASSERT_TRUE(runForOutput({"cmake", "--install", PEIZHI_BUILD_DIR, "--prefix", "/usr/local"},
                             {"DESTDIR=" + root.path().string()}));
    const fs::path program = root / (installDir.substr(1) + "/peizhi");
    const fs::path settings = root / (installDir.substr(1) + "/peizhi.cnf");
    struct stat status {};
    ASSERT_EQ(stat(program.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode) && (status.st_mode & S_IXOTH))
        << std::oct << status.st_mode;
    // lstat, not stat, so a link at this path fails the regular-file check. Masking with 07777
    // keeps the permission bits and the setuid, setgid and sticky bits, so only an exact 0640
    // passes.
    ASSERT_EQ(lstat(settings.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0640u) << std::oct << status.st_mode;
    EXPECT_NE(readAll(settings).find("[peizhi]"), std::string::npos);
    // The link target is compared as stored: the absolute installed path, without the temporary
    // root.
    EXPECT_EQ(fs::read_symlink(root / "usr/local/bin/peizhi"), installDir + "/peizhi");
    const fs::path check = root / (installDir.substr(1) + "/peizhi-check");
    ASSERT_EQ(stat(check.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode) && (status.st_mode & S_IXOTH))
        << std::oct << status.st_mode;
    EXPECT_EQ(fs::read_symlink(root / "usr/local/bin/peizhi-check"), installDir + "/peizhi-check");
    const fs::path spreadsheet = root / (installDir.substr(1) + "/peizhi-catalogue");
    ASSERT_EQ(stat(spreadsheet.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode) && (status.st_mode & S_IXOTH))
        << std::oct << status.st_mode;
    EXPECT_EQ(fs::read_symlink(root / "usr/local/bin/peizhi-catalogue"),
              installDir + "/peizhi-catalogue");
    EXPECT_NE(readAll(root / "usr/local/share/peizhi/partdb.sql").find("GRANT SELECT ON partdb.*"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(root / "usr/local/share/doc/peizhi/BACK-OFFICE.md"));
    expectGoodDesktopEntry(root / "usr/local/share/applications/peizhi.desktop");
    // The share path is given without a leading '/' so that it joins under the root. Each
    // installed icon must equal its source file byte for byte.
    for (int size : iconSizes)
        EXPECT_EQ(readAll(root / iconPath("usr/local/share", size).c_str()),
                  readAll(fs::path(PEIZHI_ICONS) / ("peizhi-" + std::to_string(size) + ".png")))
            << size;
}

// One line of `dpkg-deb --contents`: mode, owner and, for a link, its target.
struct Entry {
    std::string mode, owner, target;
    bool operator==(const Entry&) const = default;
};

// Lets gtest print entries when the maps differ; " -> target" is added only when there is a
// target.
std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.mode << " " << entry.owner
               << (entry.target.empty() ? "" : " -> " + entry.target);
}

// The package's files and links (folders left out), by path without the leading ".".
std::map<std::string, Entry> packageContents(const std::string& listing) {
    std::map<std::string, Entry> entries;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, path, arrow, target;
        // A line reads mode, owner, size, date, time, path and, for a link, "->" and the target.
        // For anything else, arrow and target stay empty.
        fields >> mode >> owner >> size >> date >> time >> path >> arrow >> target;
        if (mode.starts_with('d')) continue;
        // substr(1) turns "./usr/bin/peizhi" into "/usr/bin/peizhi", the form used in the expected
        // map.
        entries[path.substr(1)] = {mode, owner, target};
    }
    return entries;
}

TEST(Package, HoldsTheProgramTheSettingsAsConffileTheDesktopEntryAndDependsOnItsLibraries) {
    TempFolder out;
    ASSERT_TRUE(
        runForOutput({"cpack", "--config", std::string(PEIZHI_BUILD_DIR) + "/CPackConfig.cmake",
                      "-B", out.path().string()}));
    const fs::path deb = out / ("peizhi_" + std::string(PEIZHI_VERSION) + "_amd64.deb");
    ASSERT_TRUE(fs::exists(deb)) << deb;

    // The whole map is compared, so a file or link that is missing, extra, or has a different
    // mode, owner or target fails the test. The copy under installDir is a link to the settings
    // file in /etc. That file is shipped as root/root with mode 0640, and postinst is checked
    // below for the step that changes its group.
    std::map<std::string, Entry> expected{
        {installDir + "/peizhi", {"-rwxr-xr-x", "root/root", ""}},
        {installDir + "/peizhi-print.so", {"-rw-r--r--", "root/root", ""}},
        {installDir + "/peizhi.cnf", {"lrwxrwxrwx", "root/root", "/etc/peizhi/peizhi.cnf"}},
        {"/etc/peizhi/peizhi.cnf", {"-rw-r-----", "root/root", ""}},
        {"/usr/bin/peizhi", {"lrwxrwxrwx", "root/root", installDir + "/peizhi"}},
        {installDir + "/peizhi-check", {"-rwxr-xr-x", "root/root", ""}},
        {"/usr/bin/peizhi-check", {"lrwxrwxrwx", "root/root", installDir + "/peizhi-check"}},
        {installDir + "/peizhi-catalogue", {"-rwxr-xr-x", "root/root", ""}},
        {"/usr/bin/peizhi-catalogue",
         {"lrwxrwxrwx", "root/root", installDir + "/peizhi-catalogue"}},
        {"/usr/share/peizhi/partdb.sql", {"-rw-r--r--", "root/root", ""}},
        {"/usr/share/doc/peizhi/BACK-OFFICE.md", {"-rw-r--r--", "root/root", ""}},
        {"/usr/share/applications/peizhi.desktop", {"-rw-r--r--", "root/root", ""}},
    };
    for (int size : iconSizes)
        expected[iconPath("/usr/share", size)] = {"-rw-r--r--", "root/root", ""};
    // If dpkg-deb fails, value_or("") gives an empty map, so the test reports a mismatch instead
    // of stopping.
    EXPECT_EQ(packageContents(runForOutput({"dpkg-deb", "--contents", deb.string()}).value_or("")),
              expected);

    EXPECT_EQ(runForOutput({"dpkg-deb", "--info", deb.string(), "conffiles"}),
              "/etc/peizhi/peizhi.cnf\n");
    const std::string postinst =
        runForOutput({"dpkg-deb", "--info", deb.string(), "postinst"}).value_or("");
    EXPECT_NE(postinst.find("groupadd --system peizhi"), std::string::npos);
    // postinst must create the system group and record the 0640 override for the settings file.
    EXPECT_NE(postinst.find("dpkg-statoverride --update --add root peizhi 0640"),
              std::string::npos);

    EXPECT_EQ(runForOutput({"dpkg-deb", "--field", deb.string(), "Package"}), "peizhi\n");
    EXPECT_EQ(runForOutput({"dpkg-deb", "--field", deb.string(), "Version"}),
              std::string(PEIZHI_VERSION) + "\n");
    const std::string depends =
        runForOutput({"dpkg-deb", "--field", deb.string(), "Depends"}).value_or("");
    // Each dependency is looked for as a substring anywhere in the Depends field.
    for (const char* package : {"libqt6widgets6", "libqt6printsupport6", "libmariadb3", "libssl3",
                                "libc6", "fonts-wqy-microhei"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
    // The forms are compiled in: no form loader, no XML reader.
    for (const char* package : {"libqt6uitools6", "libexpat1"})
        EXPECT_EQ(depends.find(package), std::string::npos) << package << " in " << depends;

    TempFolder unpacked;
    // The package is unpacked so that the desktop entry and the settings file are checked as
    // shipped, not as cmake installs them.
    ASSERT_TRUE(runForOutput({"dpkg-deb", "--extract", deb.string(), unpacked.path().string()}));
    expectGoodDesktopEntry(unpacked / "usr/share/applications/peizhi.desktop");
    EXPECT_NE(readAll(unpacked / "etc/peizhi/peizhi.cnf").find("[peizhi]"), std::string::npos);
}

}  // namespace
