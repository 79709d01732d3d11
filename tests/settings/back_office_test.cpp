// docs/BACK-OFFICE.md followed on a fresh server of its own: the installed layout's SQL run with
// a password this test chooses, a few parts and a configuration entered, the installed settings
// file given that server and password. peizhi-check from the installed layout says what is
// missing at each stage and passes at the end; the window gets its prices; root2 only reads.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "catalogue/session.h"
#include "tests/faults/counter.h"
#include "tests/shell/child_process.h"
#include "tests/shell/temp_folder.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using faults::Counter;

const std::string kHost = PEIZHI_TEST_DB_BACKOFFICE_HOST;
const std::string kPassword = "Shop's own 7Tq42";

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string quoted(const std::string& argument) {
    std::string out = "'";
    for (char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The exit code of the command and its output.
std::pair<int, std::string> run(const std::string& command) {
    std::FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return {-1, {}};
    std::string all;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) all.append(buffer, n);
    const int status = pclose(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, all};
}

// An SQL string literal.
std::string literal(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : c == '\\' ? "\\\\" : std::string(1, c);
    return out + "'";
}

class BackOffice : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(testsupport::runDbServer("start", kHost), 0);
        // As fresh as a new server: scripts/dbserver's own database and account gone.
        testsupport::runAdminSql("DROP DATABASE IF EXISTS partdb; DROP USER IF EXISTS 'root2'@'%'",
                                 "", kHost);
        ASSERT_TRUE(
            shelltest::runForOutput({"cmake", "--install", PEIZHI_BUILD_DIR, "--prefix", "/usr"},
                                    {"DESTDIR=" + m_installed.path().string()}));
    }
    void TearDown() override { testsupport::runDbServer("stop", kHost); }

    fs::path installed(const std::string& path) const {
        return m_installed.path() / path.substr(1);
    }

    // The installed settings file with the shop's host and password.
    void setUpSettings() {
        const fs::path file = installed(std::string(PEIZHI_INSTALL_DIR) + "/peizhi.cnf");
        std::string text = readAll(file);
        text = std::regex_replace(text, std::regex("\nhost=[^\n]*"), "\nhost=" + kHost);
        text = std::regex_replace(text, std::regex("\npassword=[^\n]*"), "\npassword=" + kPassword);
        shelltest::writeFile(file, text);
        m_settings = text;
    }

    // The installed peizhi-check with the settings beside it; its exit code and output.
    std::pair<int, std::string> check() const {
        return run(quoted(installed(std::string(PEIZHI_INSTALL_DIR) + "/peizhi-check").string()));
    }

    shelltest::TempFolder m_installed;
    std::string m_settings;
};

TEST_F(BackOffice, TheInstalledSqlOnAFreshServerGivesAPricedWindowToAReadOnlyAccount) {
    setUpSettings();
    auto [code, output] = check();
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("[失败] 登录"), std::string::npos) << output;
    EXPECT_NE(output.find("Access denied for user 'root2'@'"), std::string::npos) << output;

    // Without a password of the shop's, the SQL stops before it changes anything.
    const fs::path sql = installed("/usr/share/peizhi/partdb.sql");
    ASSERT_TRUE(fs::exists(sql));
    const std::string client =
        "mariadb --no-defaults --socket=" + quoted(testsupport::serverSocket(kHost).string()) +
        " --user=" + quoted(getpwuid(geteuid())->pw_name);
    EXPECT_NE(run(client + " < " + quoted(sql.string()) + " 2>&1").first, 0);
    EXPECT_TRUE(testsupport::adminQuery("SHOW DATABASES LIKE 'partdb'", "", kHost).empty());

    const std::string source =
        "SET @shop_password = " + literal(kPassword) + "; SOURCE " + sql.string() + ";";
    ASSERT_EQ(run(client + " -e " + quoted(source) + " 2>&1").first, 0);
    // Run again it keeps what is there.
    ASSERT_EQ(run(client + " -e " + quoted(source) + " 2>&1").first, 0);
    EXPECT_EQ(testsupport::adminQuery("SELECT @@character_set_database", "partdb", kHost),
              (std::vector<std::vector<std::string>>{{"gbk"}}));

    std::tie(code, output) = check();
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("[失败] 表 bgpzd"), std::string::npos) << output;

    // A shop's first parts and configuration.
    std::string rows = "SET NAMES utf8mb4;";
    const char* parts[] = {"cpu", "srq", "zb", "nc", "xsq", "yp", "dy"};
    int price = 100;
    for (const char* table : parts)
        rows += std::string("INSERT INTO ") + table + " (mc, dj) VALUES ('" + table + " 一号', '" +
                std::to_string(price++) + "');";
    rows +=
        "INSERT INTO xk (mc, dj, pf) VALUES ('xk 一号', '999', '120000');"
        "INSERT INTO jx (mc, dj) VALUES ('jx 一号', '299');";
    rows +=
        "INSERT INTO bgpzd VALUES ('01', 'cpu 一号', 'srq 一号', 'zb 一号', 'nc 一号', "
        "'xk 一号', 'xsq 一号', 'yp 一号', 'jx 一号', 'dy 一号', '开业');";
    for (const char* preset : {"txpzd", "yxpzd", "tjpzd"})
        rows += std::string("INSERT INTO ") + preset + " SELECT * FROM bgpzd;";
    testsupport::runAdminSql(rows, "partdb", kHost);

    std::tie(code, output) = check();
    EXPECT_EQ(code, 0) << output;
    EXPECT_EQ(output.find(kPassword), std::string::npos) << output;

    Counter counter(testsupport::SettingsText{m_settings});
    ASSERT_NE(counter.session(), 0);
    const faults::Screen screen = counter.screen();
    for (const auto& row : screen.rows) EXPECT_FALSE(row.price.empty()) << row.button;
    EXPECT_EQ(screen.total, std::to_string(100 + 101 + 102 + 103 + 104 + 105 + 106 + 999 + 299));

    // root2 reads partdb and nothing else.
    EXPECT_FALSE(
        catalogue::execute(counter.session(), "INSERT INTO cpu (mc, dj) VALUES ('x', '1')"));
    EXPECT_FALSE(catalogue::execute(counter.session(), "SELECT * FROM mysql.user"));
    const auto grants = testsupport::adminQuery("SHOW GRANTS FOR 'root2'@'%'", "", kHost);
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_NE(grants[1][0].find("GRANT SELECT ON `partdb`.* TO `root2`@`%`"), std::string::npos)
        << grants[1][0];
}

}  // namespace
