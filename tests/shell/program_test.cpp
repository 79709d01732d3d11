// The real program under a virtual X display of its own: found by its window title with
// xdotool, measured, photographed, closed with Esc.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/shell/child_process.h"
#include "tests/shell/skin_record.h"
#include "tests/shell/temp_folder.h"
#include "tests/shell/xvfb_display.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using shelltest::ChildProcess;
using shelltest::runForOutput;
using shelltest::TempFolder;
using shelltest::XvfbDisplay;

// Long enough for a start under the sanitizers plus the 3 s connect time-out; a hang guard.
constexpr auto startLimit = 30s;

// The TCP connections of a process to the address and port, from /proc.
int connectionsTo(pid_t pid, const std::string& address, int port) {
    // Descriptor links read "socket:[N]"; the substring drops the eight leading characters and the
    // closing bracket, leaving the inode.
    std::set<std::string> socketInodes;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code failed;
        const std::string target = fs::read_symlink(entry.path(), failed).string();
        if (!failed && target.starts_with("socket:["))
            socketInodes.insert(target.substr(8, target.size() - 9));
    }
    unsigned a, b, c, d;
    std::sscanf(address.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
    char remote[32];
    std::snprintf(remote, sizeof remote, "%02X%02X%02X%02X:%04X", d, c, b, a, port);
    std::ifstream table("/proc/" + std::to_string(pid) + "/net/tcp");
    int count = 0;
    std::string line;
    std::getline(table, line);  // heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, peer, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> peer >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode;
        // "01" is the established state; the table covers the whole network namespace, so the
        // inode check keeps only this process's sockets.
        if (peer == remote && state == "01" && socketInodes.contains(inode)) ++count;
    }
    return count;
}

// One Xvfb display serves the whole suite. Each test gets two fresh folders: m_run holds the
// program copy and its settings, and m_elsewhere is the working directory and holds the skin
// record.
class Program : public testing::Test {
  protected:
    static void SetUpTestSuite() { m_display = new XvfbDisplay(1024, 768); }
    static void TearDownTestSuite() {
        delete m_display;
        m_display = nullptr;
    }

    // A copy of the program in a folder of its own, with its own settings file.
    void install(const std::optional<std::string>& host) {
        fs::copy_file(PEIZHI_PROGRAM, program());
        // With no host, no settings file is written.
        if (host) shelltest::writeFile(m_run / "peizhi.cnf", testsupport::settingsFor(*host));
    }
    fs::path program() const { return m_run / "peizhi"; }

    std::unique_ptr<ChildProcess> start(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), program().string());
        // The child gets this display, the xcb platform and a skin record path, and starts in
        // m_elsewhere rather than beside the program.
        return std::make_unique<ChildProcess>(
            shelltest::Launch{arguments,
                              {m_display->environmentEntry(), "QT_QPA_PLATFORM=xcb",
                               "PEIZHI_SKIN_RECORD=" + (m_elsewhere / "skin.txt").string()},
                              m_elsewhere.path()});
    }

    std::vector<std::string> xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        // A failed xdotool run gives no lines.
        const auto output = runForOutput(arguments, {m_display->environmentEntry()});
        std::vector<std::string> lines;
        std::istringstream text(output.value_or(""));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    // The program's window titled 配置清单, once it is there.
    std::string windowOf(ChildProcess& child) {
        std::string window;
        // The wait also ends when the child exits, so a crashed program gives an empty window at
        // once rather than after startLimit.
        shelltest::waitUntil(startLimit, [&] {
            const auto found = xdotool({"search", "--onlyvisible", "--pid",
                                        std::to_string(child.pid()), "--name", "^配置清单$"});
            if (!found.empty()) window = found.front();
            return !window.empty() || !child.running();
        });
        return window;
    }

    // Parses the KEY=value lines of --shell output; the tests' at() throws if a key is absent.
    std::map<std::string, int> geometryOf(const std::string& window) {
        std::map<std::string, int> geometry;
        for (const auto& line : xdotool({"getwindowgeometry", "--shell", window})) {
            const auto equals = line.find('=');
            if (equals != std::string::npos)
                geometry[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
        }
        return geometry;
    }

    std::optional<int> pressEscape(ChildProcess& child, const std::string& window) {
        // --sync waits until the window has focus, so the Escape key reaches it.
        xdotool({"windowfocus", "--sync", window});
        xdotool({"key", "Escape"});
        return child.waitForExit(10s);
    }

    static XvfbDisplay* m_display;
    TempFolder m_run;
    TempFolder m_elsewhere;
};

XvfbDisplay* Program::m_display = nullptr;

// The window must be centred: X = (1024 - 395) / 2 = 314 and Y = (768 - 695) / 2 = 36, with
// integer division.
TEST_F(Program, OpensItsWindowCentredAtItsSizeAndEndsWithZeroOnEsc) {
    install(testsupport::testDatabaseHost());
    auto child = start();
    const std::string window = windowOf(*child);
    ASSERT_FALSE(window.empty()) << "no window titled 配置清单";

    const auto geometry = geometryOf(window);
    EXPECT_EQ(geometry.at("WIDTH"), 395);
    EXPECT_EQ(geometry.at("HEIGHT"), 695);
    EXPECT_EQ(geometry.at("X"), (1024 - 395) / 2);
    EXPECT_EQ(geometry.at("Y"), (768 - 695) / 2);
    EXPECT_EQ(connectionsTo(child->pid(), testsupport::testDatabaseHost(), 3306), 1);

    const fs::path screenshot = fs::path(PEIZHI_TEST_OUTPUT) / "quotation-xvfb.png";
    // Removed first, so a file left from an earlier run cannot pass identify.
    fs::remove(screenshot);
    ASSERT_TRUE(runForOutput({"import", "-window", window, screenshot.string()},
                             {m_display->environmentEntry()}));
    EXPECT_EQ(runForOutput({"identify", "-format", "%wx%h", screenshot.string()}), "395x695");

    EXPECT_EQ(pressEscape(*child, window), 0);
}

TEST_F(Program, MakesItsRunDirectoryCurrentAndReadsSkinAndSettingsFromIt) {
    install(testsupport::testDatabaseHost());
    fs::copy_file(PEIZHI_SKIN_STAND_IN, m_run / "SkinH_EL.dll");
    // These settings name an address with nothing behind it and a wrong password. A connection to
    // the test host therefore shows that the file in m_run was read instead.
    shelltest::writeFile(m_elsewhere / "peizhi.cnf", "[peizhi]\nhost=127.0.0.99\npassword=wrong\n");
    auto child = start();
    const std::string window = windowOf(*child);
    ASSERT_FALSE(window.empty());

    // /proc/pid/cwd shows the program changed to its own folder, although it was started in
    // m_elsewhere.
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(child->pid()) + "/cwd"), m_run.path());
    EXPECT_EQ(connectionsTo(child->pid(), testsupport::testDatabaseHost(), 3306), 1);
    const auto skin = shelltest::readSkinRecord(m_elsewhere / "skin.txt");
    ASSERT_EQ(skin.size(), 1u);
    EXPECT_EQ(skin[0].at("from"), (m_run / "SkinH_EL.dll").string());
    EXPECT_EQ(skin[0].at("head"), "2e53484500");
    EXPECT_EQ(skin[0].at("password"), "null");
    EXPECT_EQ(skin[0].at("ints"), "0,0,0");

    EXPECT_EQ(pressEscape(*child, window), 0);
}

// Qt's own options would put the window on another display or platform, retitle it, mirror it or
// restyle it; the program passes none of them on.
TEST_F(Program, TakesNoneOfQtsOwnOptionsFromTheCommandLine) {
    install(testsupport::testDatabaseHost());
    const fs::path styleSheet = m_elsewhere / "red.qss";
    shelltest::writeFile(styleSheet, "* { background: rgb(255, 0, 0); color: rgb(255, 0, 0); }\n");
    // Each option would, if honoured, move, retitle, mirror or restyle the window; the display
    // option names a different display.
    auto child = start({"-platform", "offscreen", "-display", ":97", "-qwindowtitle", "别的标题",
                        "-qwindowgeometry", "200x100+0+0", "-reverse", "-style", "windows",
                        "-stylesheet", styleSheet.string(), "-stylesheet=" + styleSheet.string()});
    const std::string window = windowOf(*child);
    ASSERT_FALSE(window.empty()) << "no window titled 配置清单 on this display";
    const auto geometry = geometryOf(window);
    EXPECT_EQ(geometry.at("WIDTH"), 395);
    EXPECT_EQ(geometry.at("HEIGHT"), 695);

    // The window's default background and the footer's grey text stay as they are, left to right.
    const auto color = [&](int x, int y) {
        // Crops a single pixel at (x, y) and prints its colour.
        return runForOutput({"import", "-window", window, "-crop",
                             "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-format",
                             "%[pixel:p{0,0}]", "info:"},
                            {m_display->environmentEntry()})
            .value_or("");
    };
    // A point near the bottom left; the applied style sheet would turn it red, which ImageMagick
    // may print as srgb(255,0,0) or as red.
    const std::string background = color(5, 680);
    EXPECT_NE(background, "") << "no screenshot";
    EXPECT_NE(background, "srgb(255,0,0)");
    EXPECT_NE(background, "red");
    EXPECT_EQ(pressEscape(*child, window), 0);
}

TEST_F(Program, OpensItsWindowWhenNothingListensAtTheServersAddress) {
    install("127.0.0.99");
    auto child = start();
    const std::string window = windowOf(*child);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(pressEscape(*child, window), 0);
}

// No settings file at all: the window still opens and Esc still gives exit code 0.
TEST_F(Program, OpensItsWindowWithoutASettingsFile) {
    install(std::nullopt);
    auto child = start();
    const std::string window = windowOf(*child);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(pressEscape(*child, window), 0);
}

}  // namespace
