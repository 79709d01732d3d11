// The test database server for tests: where it is, and a way in as its administrator to load
// fixtures. The server is started by the CTest fixture "dbserver" (tests/CMakeLists.txt) with
// scripts/dbserver; its database partdb has character set gbk, and the shop's account root2 may
// only read it.
//
//   TEST(PriceLookup, FindsPrice) {
//       testsupport::runAdminSql("CREATE OR REPLACE TABLE cpu (mc VARCHAR(50), dj VARCHAR(20));"
//                                "INSERT INTO cpu VALUES ('i5', '999')");
//       auto session = catalogue::connect(testsupport::testDatabaseHost(), "root2",
//                                         testsupport::shopPassword(), "partdb", 3306);
//       ...
//
// Tests that run side by side can keep out of each other's way in databases of their own
// (recreateDatabase), which root2 may read as well.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline constexpr char kShopUser[] = "root2";
inline constexpr char kShopDatabase[] = "partdb";
inline constexpr int kPort = 3306;

// PEIZHI_TEST_DB_HOST, set by the test's properties (127.0.0.2 when unset).
std::string testDatabaseHost();

// The shop account's password: PEIZHI_DB_PASSWORD, or the shipped value.
std::string shopPassword();

// The program's settings file (a MariaDB option file) for the server at the host: the host and
// the shop's password in the group [peizhi], then the extra lines.
std::string settingsFor(std::string_view host, std::string_view extraLines = {});

// The whole text of a settings file, for harnesses that otherwise take a host.
struct SettingsText {
    std::string text;
};
// settingsFor(host) as a whole text; none for no host.
std::optional<SettingsText> settingsTextFor(const std::optional<std::string>& host);

// The data folder and the unix socket of the server at an address.
std::filesystem::path serverDataFolder(std::string_view host);
std::filesystem::path serverSocket(std::string_view host);

// Runs the SQL (any number of statements; the client character set is utf8mb4, so UTF-8 text
// of the source is stored as gbk by gbk columns) as the administrator of the test server (or of
// the server at host), through its unix socket, in the database. Throws std::runtime_error with
// the server's message when a statement fails.
void runAdminSql(std::string_view sql, std::string_view database = kShopDatabase,
                 std::string_view host = {});

// The rows of one query run as the administrator, each field as text (NULL as the empty text).
std::vector<std::vector<std::string>> adminQuery(std::string_view sql,
                                                 std::string_view database = kShopDatabase,
                                                 std::string_view host = {});

// The same for the SQL in a file.
void loadSqlFile(const std::filesystem::path& file, std::string_view database = kShopDatabase,
                 std::string_view host = {});

// Writes the demo catalogue (catalogue/demo/make-catalogue) into a file of its own in the temporary
// folder and runs it into the database; the file is removed again.
void loadDemoCatalogue(std::string_view database, std::string_view host = {});

// Drops and creates the database (character set gbk) and lets root2 read it.
void recreateDatabase(std::string_view database, std::string_view host = {});
void dropDatabase(std::string_view database, std::string_view host = {});

// A database name of at most 64 characters for a test, e.g. from the suite and test names of
// ::testing::UnitTest::GetInstance()->current_test_info(), so that tests running side by side
// have databases of their own.
std::string databaseNameFor(std::string_view suite, std::string_view test);

// Runs scripts/dbserver with the arguments and the data folder of the server at the address;
// its exit code.
int runDbServer(std::string_view command, std::string_view host);

}  // namespace testsupport
