// peizhi-check against real servers: the TLS test server (tls-server), an address where nothing
// listens, a listener that never answers and one that lets no connection through. Each way the
// window stays empty is named at its step, the steps before it pass, the password never shows, and
// only good settings exit with 0.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/shell/child_process.h"
#include "tests/shell/temp_folder.h"
#include "tests/support/silent_listener.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using shelltest::TempFolder;

// The TLS test server's address; a good run names it at the second step even when the settings use
// kHostName.
const std::string kHost = PEIZHI_TEST_DB_TLS_HOST;
// Used as the host when the server carries the "name" certificate variant.
const std::string kHostName = "catalogue.peizhi.test";
const fs::path kCertificates = PEIZHI_TLS_CERTIFICATES;

// exitCode stays -1 when popen fails or the child did not exit normally.
struct CheckRun {
    int exitCode = -1;
    std::vector<std::string> lines;

    std::string text() const {
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }
    // The result lines ([通过] / [失败]).
    std::vector<std::string> steps() const {
        // Lines starting with "[" are the per-step results; every other line is explanation or
        // advice.
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.starts_with("[")) found.push_back(line);
        return found;
    }
};

// Single-quotes an argument for sh; each embedded quote closes the quoting, adds an escaped quote
// and reopens it, so "it's" becomes 'it'\''s'.
std::string quoted(const std::string& argument) {
    std::string out = "'";
    for (char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs peizhi-check, as the user nobody when asked (and this process is root).
CheckRun runCheck(const fs::path& settings, bool asNobody = false) {
    // The command goes through the shell via popen, so only stdout is captured. The setpriv prefix
    // makes the check run without root's power to read any file.
    std::string command;
    if (asNobody) command = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    command += quoted(PEIZHI_CHECK) + " --defaults-file=" + quoted(settings.string());
    CheckRun run;
    std::FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    std::string all;
    char buffer[4096];
    // All output is read until EOF before pclose waits for the child.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) all.append(buffer, n);
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

// Switches the shared TLS server to another certificate variant; tests set it back to "address"
// when they finish, so later tests find the default.
void serverCertificate(const std::string& variant) {
    ASSERT_TRUE(shelltest::runForOutput(
        {PEIZHI_TLS_SERVER, "use", kHost, PEIZHI_TLS_SERVER_FOLDER, variant}))
        << variant;
}

// The test's own copies of the certificates, readable by anyone but the key when it says so.
class CheckFixture : public testing::Test {
  protected:
    // Per-test copies, so the permission changes on client-key.pem never reach the originals. The
    // folder is 0755 and the files 0644 so that a check run as nobody can reach them.
    CheckFixture() {
        fs::permissions(m_folder.path(), fs::perms(0755));
        for (const char* name : {"ca.pem", "other-ca.pem", "client-cert.pem", "client-key.pem"}) {
            fs::copy_file(kCertificates / name, m_folder / name);
            fs::permissions(m_folder / name, fs::perms(0644));
        }
    }

    // Choosing other-ca.pem as the authority makes the server's certificate fail verification at
    // the TLS step.
    std::string tls(const char* authority = "ca.pem") const {
        return "ssl-ca=" + (m_folder / authority).string() +
               "\nssl-cert=" + (m_folder / "client-cert.pem").string() +
               "\nssl-key=" + (m_folder / "client-key.pem").string() + "\n";
    }
    // Every call overwrites the same peizhi.cnf. The mode is applied after writing, so even a mode
    // with no permissions still gets its text written first.
    fs::path settings(const std::string& text, fs::perms mode = fs::perms(0644)) const {
        const fs::path file = m_folder / "peizhi.cnf";
        shelltest::writeFile(file, text);
        fs::permissions(file, mode);
        return file;
    }

    TempFolder m_folder;
};

// step is the count of result lines expected: all before the last must pass, and the last must
// fail and contain mention. For example, step 3 means two passes followed by a failure. Advice
// marked "怎么办：" must follow.
void expectStops(const CheckRun& run, std::size_t step, const std::string& mention) {
    const auto steps = run.steps();
    EXPECT_EQ(run.exitCode, 1) << run.text();
    ASSERT_EQ(steps.size(), step) << run.text();
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        EXPECT_TRUE(steps[i].starts_with("[通过]")) << run.text();
    EXPECT_TRUE(steps.back().starts_with("[失败]")) << run.text();
    EXPECT_NE(steps.back().find(mention), std::string::npos) << mention << "\n" << run.text();
    EXPECT_NE(run.text().find("怎么办："), std::string::npos) << run.text();
}

// Both certificate variants must give eight passing steps. The checked indices hold, in turn, the
// settings sections, the address, the TLS version, the account, the table count and the character
// set.
TEST_F(CheckFixture, GoodSettingsPassEveryStepAndExitWithZero) {
    for (const std::string& variant : {std::string("address"), std::string("name")}) {
        serverCertificate(variant);
        const std::string host = variant == "address" ? kHost : kHostName;
        const CheckRun run = runCheck(settings(testsupport::settingsFor(host, tls())));
        SCOPED_TRACE(run.text());
        EXPECT_EQ(run.exitCode, 0);
        const auto steps = run.steps();
        ASSERT_EQ(steps.size(), 8u);
        for (const auto& step : steps) EXPECT_TRUE(step.starts_with("[通过]")) << step;
        EXPECT_NE(steps[0].find("[client] 和 [peizhi]"), std::string::npos);
        EXPECT_NE(steps[1].find(kHost), std::string::npos);
        EXPECT_NE(steps[3].find("TLSv1."), std::string::npos);
        EXPECT_NE(steps[4].find("root2@"), std::string::npos);
        EXPECT_NE(steps[6].find("13 张"), std::string::npos);
        EXPECT_NE(steps[7].find("gbk"), std::string::npos);
        EXPECT_EQ(run.text().find(testsupport::shopPassword()), std::string::npos);
    }
    serverCertificate("address");
}

// Each cause of an empty window, at its own step, as the shop would meet it.
TEST_F(CheckFixture, NamesTheStepWhereEachCauseStopsTheWindow) {
    serverCertificate("address");
    // Root can read a file whatever its mode, so as root the unreadable-file case uses mode 0640
    // and runs the check as nobody.
    const bool root = geteuid() == 0;
    testsupport::SilentListener silent({PEIZHI_TEST_SILENT_HOST, testsupport::kPort});
    const std::string wrongPassword = "wrong-password-8317";
    struct Case {
        const char* what;
        std::string settings;
        std::size_t step;
        std::string mention;
        bool asNobody = false;
        fs::perms mode = fs::perms(0644);
        // Only the case with another name on its certificate switches the server away from
        // "address".
        const char* certificate = "address";
    };
    const std::string good = testsupport::settingsFor(kHost, tls());
    const Case cases[] = {
        {"a settings file this user cannot read", good, 1, "读不了", root,
         root ? fs::perms(0640) : fs::perms::none},
        {"a host name that does not resolve",
         testsupport::settingsFor("no-such-host.peizhi.test", tls()), 2, "无法解析"},
        {"no server at the address", testsupport::settingsFor(PEIZHI_TEST_NOBODY_HOST), 3,
         "连接被拒绝"},
        {"a server that never answers", testsupport::settingsFor(PEIZHI_TEST_SILENT_HOST), 5,
         "失败"},
        {"another authority", testsupport::settingsFor(kHost, tls("other-ca.pem")), 4, "TLS"},
        {"a certificate made out to another name", good, 4, "TLS", false, fs::perms(0644),
         "another"},
        {"the check switched off", good + "ssl-verify-server-cert=0\n", 4,
         "ssl-verify-server-cert"},
        {"a client key this user cannot read", good, 4, "client-key.pem", root},
        {"a wrong password",
         "[peizhi]\nhost=" + kHost + "\npassword=" + wrongPassword + "\n" + tls(), 5,
         "Access denied for user 'root2'@'"},
        {"no client certificate where the server asks for one",
         testsupport::settingsFor(kHost, "ssl-ca=" + (m_folder / "ca.pem").string() + "\n"), 5,
         "Access denied for user 'root2'@'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serverCertificate(c.certificate);
        const fs::path file = settings(c.settings, c.mode);
        // Whether the key is hidden depends on the words "client key" in the case description, so
        // renaming that case changes its behaviour.
        const bool keyHidden = std::string(c.what).find("client key") != std::string::npos;
        // As root the key is the owner's alone, as a key of mode 0600 is; otherwise no one's.
        const fs::perms hidden = root ? fs::perms(0600) : fs::perms::none;
        // Reset on every case so that a key hidden in one case stays readable in the next.
        fs::permissions(m_folder / "client-key.pem", keyHidden ? hidden : fs::perms(0644));
        const CheckRun run = runCheck(file, c.asNobody);
        expectStops(run, c.step, c.mention);
        EXPECT_EQ(run.text().find(testsupport::shopPassword()), std::string::npos);
        EXPECT_EQ(run.text().find(wrongPassword), std::string::npos);
        if (c.asNobody) {
            EXPECT_NE(run.text().find("nobody"), std::string::npos) << run.text();
        }
    }
    serverCertificate("address");
}

// A listener whose queue of connections waiting to be accepted is full: the system drops further
// attempts to connect unanswered, as a firewall that drops them does.
class FullListener {
  public:
    // The backlog is 0 and the listener never accepts, so the three non-blocking connects fill its
    // queue. Later connection attempts then get no answer and time out instead of being refused.
    explicit FullListener(const std::string& address) {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(testsupport::kPort);
        inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        const int on = 1;
        // Lets bind take the port again while connections from an earlier test are still lingering
        // on it.
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
            listen(m_listener, 0) != 0)
            throw std::runtime_error("cannot listen on " + address);
        for (int& waiting : m_waiting) {
            waiting = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            // The result goes unchecked because a non-blocking connect usually returns before it
            // completes.
            connect(waiting, reinterpret_cast<sockaddr*>(&where), sizeof where);
        }
    }
    ~FullListener() {
        for (int waiting : m_waiting) close(waiting);
        close(m_listener);
    }
    // A copy would close the same descriptors twice.
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;

  private:
    // Created in the member initializer, before the constructor body runs setsockopt and bind on
    // it.
    int m_listener = socket(AF_INET, SOCK_STREAM, 0);
    int m_waiting[3] = {};
};

TEST_F(CheckFixture, AnAddressThatDoesNotAnswerWithinTheTimeOut) {
    FullListener full(PEIZHI_TEST_SILENT_HOST);
    // Gives the three queued connects time to settle before the check connects.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const CheckRun run = runCheck(settings(testsupport::settingsFor(PEIZHI_TEST_SILENT_HOST)));
    expectStops(run, 3, "秒内没有回应");
}

// An unknown option must make runForOutput return nothing, and --help must mention
// --defaults-file=.
TEST_F(CheckFixture, AMissingSettingsFileAndAnUnknownArgument) {
    const CheckRun missing = runCheck(m_folder / "missing.cnf");
    expectStops(missing, 1, "找不到");
    EXPECT_FALSE(shelltest::runForOutput({PEIZHI_CHECK, "--no-such-option"}));
    const auto help = shelltest::runForOutput({PEIZHI_CHECK, "--help"});
    ASSERT_TRUE(help);
    EXPECT_NE(help->find("--defaults-file="), std::string::npos);
}

}  // namespace
