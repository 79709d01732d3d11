// peizhi-catalogue init on a server as fresh as a new one (the back-office test's address): the
// database, the thirteen tables and the read-only account with the password of the program's
// settings; run again, it keeps the rows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "catalogue/schema.h"
#include "catalogue/session.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;

// The host comes from the build, and SetUp starts and TearDown stops a database server at that
// address.
const std::string kHost = PEIZHI_TEST_DB_BACKOFFICE_HOST;
constexpr char kAdministrator[] = "peizhi_catalogue_admin";
constexpr char kAdministratorPassword[] = "admin-5521-password";
// The shop password holds quotes and a backslash, so the login as root2 below succeeds only if
// init passes it through intact.
constexpr char kShopPassword[] = "shop's 'own' password \\ 2";

// Runs the program through the shell with its error output merged into the text. The status is the
// exit code, or -1 when the program did not exit normally, for example when a signal killed it.
std::pair<int, std::string> runCommand(const std::string& arguments) {
    std::FILE* out =
        popen((std::string(PEIZHI_CATALOGUE_COMMAND) + " " + arguments + " 2>&1").c_str(), "r");
    std::string all;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) all.append(buffer, n);
    const int status = pclose(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, all};
}

class CatalogueInit : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(testsupport::runDbServer("start", kHost), 0);
        // Dropping partdb and root2 makes the server look new to init. The administrator gets
        // every privilege with the grant option, which lets it create the database and give rights
        // to another account.
        testsupport::runAdminSql(
            std::string("DROP DATABASE IF EXISTS partdb; DROP USER IF EXISTS 'root2'@'%';"
                        "CREATE USER IF NOT EXISTS '") +
                kAdministrator + "'@'%' IDENTIFIED BY '" + kAdministratorPassword +
                "'; GRANT ALL PRIVILEGES ON *.* TO '" + kAdministrator + "'@'%' WITH GRANT OPTION;",
            "", kHost);
        m_folder = fs::temp_directory_path() / "peizhi-catalogue-init";
        // Removing the folder first means that files left by an earlier run cannot take part.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // admin.cnf gives the host to the client library and the administrator's login to the
        // program's own group. peizhi.cnf is the shop's settings, which supply root2's password.
        std::ofstream(m_folder / "admin.cnf")
            << "[client]\nhost=" << kHost << "\n[peizhi-catalogue]\nuser=" << kAdministrator
            << "\npassword=" << kAdministratorPassword << "\n";
        std::ofstream(m_folder / "peizhi.cnf")
            << "[peizhi]\nhost=" << kHost << "\npassword=" << kShopPassword << "\n";
    }
    void TearDown() override {
        fs::remove_all(m_folder);
        // An account left on the server changes how it refuses a login that matches none.
        testsupport::runAdminSql(std::string("DROP USER IF EXISTS '") + kAdministrator + "'@'%'",
                                 "", kHost);
        testsupport::runDbServer("stop", kHost);
    }

    std::pair<int, std::string> init() const {
        return runCommand("--defaults-file=" + (m_folder / "admin.cnf").string() +
                          " --shop-settings=" + (m_folder / "peizhi.cnf").string() + " init");
    }

    fs::path m_folder;
};

TEST_F(CatalogueInit, AFreshServerGetsTheCatalogueAndTheReadOnlyAccount) {
    const auto first = init();
    ASSERT_EQ(first.first, 0) << first.second;
    EXPECT_NE(first.second.find("已建好"), std::string::npos) << first.second;
    // The password may appear in neither the output nor the error text.
    EXPECT_EQ(first.second.find(kShopPassword), std::string::npos) << first.second;

    // The handle is 0 when the login fails.
    const catalogue::SessionHandle counter =
        catalogue::connect(kHost, "root2", kShopPassword, "partdb", 3306);
    ASSERT_NE(counter, 0);
    std::vector<std::string_view> tables(catalogue::kCategoryTables.begin(),
                                         catalogue::kCategoryTables.end());
    tables.insert(tables.end(), catalogue::kPresetTables.begin(), catalogue::kPresetTables.end());
    // Every category table and preset table must exist and be empty after the first init.
    for (auto table : tables) {
        EXPECT_TRUE(catalogue::execute(counter, "SELECT * FROM " + std::string(table))) << table;
        const catalogue::ScopedRecordSet rows(catalogue::getRecordSet(counter));
        EXPECT_EQ(catalogue::recordCount(rows), 0) << table;
    }
    // The insert must fail, which shows the account can read but not write.
    EXPECT_FALSE(catalogue::execute(counter, "INSERT INTO cpu (mc, dj) VALUES ('x', '1')"));
    catalogue::disconnect(counter);

    // Again, with rows in the tables: they stay.
    testsupport::runAdminSql("INSERT INTO cpu (mc, dj) VALUES ('处理器', '999')", "partdb", kHost);
    // The second init must leave the row inserted by the administrator as it was.
    const auto second = init();
    ASSERT_EQ(second.first, 0) << second.second;
    EXPECT_EQ(testsupport::adminQuery("SELECT mc, dj FROM cpu", "partdb", kHost),
              (std::vector<std::vector<std::string>>{{"处理器", "999"}}));

    // Without root2's password, and as root2, nothing is done.
    std::ofstream(m_folder / "empty.cnf") << "[peizhi]\nhost=" << kHost << "\n";
    // empty.cnf names the host but has no password line.
    const auto noPassword =
        runCommand("--defaults-file=" + (m_folder / "admin.cnf").string() +
                   " --shop-settings=" + (m_folder / "empty.cnf").string() + " init");
    EXPECT_EQ(noPassword.first, 1) << noPassword.second;
    EXPECT_NE(noPassword.second.find("没有 root2 的密码"), std::string::npos) << noPassword.second;
}

}  // namespace
