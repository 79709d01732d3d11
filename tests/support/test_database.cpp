/*
 * Gives tests administrator access to their database servers, each reached through the Unix socket
 * in its own data folder. The login is the system user's name with no password. Every helper opens
 * a fresh connection, runs its SQL and closes it, and any failure throws std::runtime_error with
 * the MySQL message. The helpers also build the shop's settings text, make per-test database
 * names, and start or stop a server through the dbserver script.
 */
#include "tests/support/test_database.h"

#include <mysql.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

// The deleter closes the connection on every way out, including the exceptions thrown by fail.
struct ConnectionCloser {
    void operator()(MYSQL* mysql) const { mysql_close(mysql); }
};
using AdminConnection = std::unique_ptr<MYSQL, ConnectionCloser>;

// The name belongs to the effective user ID, and the login sends no password, so the server must
// accept this user over its socket.
std::string systemUserName() {
    const passwd* user = getpwuid(geteuid());
    if (user == nullptr) throw std::runtime_error("no name for the system user");
    return user->pw_name;
}

[[noreturn]] void fail(MYSQL* mysql, std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + mysql_error(mysql));
}

AdminConnection connectAsAdministrator(std::string_view database, std::string_view host) {
    AdminConnection mysql(mysql_init(nullptr));
    // utf8mb4 lets Chinese text in fixture SQL and in results pass as UTF-8.
    mysql_options(mysql.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // An empty host means the default test host.
    const std::string socket =
        serverSocket(host.empty() ? std::string_view(testDatabaseHost()) : host).string();
    const std::string user = systemUserName();
    const std::string schema(database);
    // A null host with a socket path makes the client use that socket, and an empty database
    // leaves no default schema. CLIENT_MULTI_STATEMENTS lets one query hold several statements
    // separated by semicolons, as the SQL in recreateDatabase does.
    if (mysql_real_connect(mysql.get(), nullptr, user.c_str(), nullptr,
                           schema.empty() ? nullptr : schema.c_str(), 0, socket.c_str(),
                           CLIENT_MULTI_STATEMENTS) == nullptr) {
        fail(mysql.get(), "cannot reach the test server through " + socket);
    }
    return mysql;
}

}  // namespace

std::string testDatabaseHost() {
    const char* host = std::getenv("PEIZHI_TEST_DB_HOST");
    // An empty variable counts as unset.
    return host != nullptr && *host != '\0' ? host : PEIZHI_TEST_DB_DEFAULT_HOST;
}

std::string shopPassword() {
    const char* password = std::getenv("PEIZHI_DB_PASSWORD");
    // A set variable wins even when it is empty.
    return password != nullptr ? password : "RQM_tbnw.41873605";
}

std::string settingsFor(std::string_view host, std::string_view extraLines) {
    return "[peizhi]\nhost=" + std::string(host) + "\npassword=" + shopPassword() + "\n" +
           std::string(extraLines);
}

std::optional<SettingsText> settingsTextFor(const std::optional<std::string>& host) {
    if (!host) return std::nullopt;
    return SettingsText{settingsFor(*host)};
}

std::filesystem::path serverDataFolder(std::string_view host) {
    return std::filesystem::path(PEIZHI_TEST_DB_ROOT) / ("dbserver-" + std::string(host));
}

std::filesystem::path serverSocket(std::string_view host) {
    return serverDataFolder(host) / "mysqld.sock";
}

void runAdminSql(std::string_view sql, std::string_view database, std::string_view host) {
    AdminConnection mysql = connectAsAdministrator(database, host);
    if (mysql_real_query(mysql.get(), sql.data(), sql.size()) != 0) {
        fail(mysql.get(), "fixture SQL failed");
    }
    // With several statements, each result must be fetched and freed before the next can be read.
    // mysql_next_result returns 0 when another result follows, -1 when none does, and a positive
    // value when a later statement failed.
    for (;;) {
        mysql_free_result(mysql_store_result(mysql.get()));
        const int more = mysql_next_result(mysql.get());
        if (more > 0) fail(mysql.get(), "fixture SQL failed");
        if (more < 0) break;
    }
}

std::vector<std::vector<std::string>> adminQuery(std::string_view sql, std::string_view database,
                                                 std::string_view host) {
    AdminConnection mysql = connectAsAdministrator(database, host);
    if (mysql_real_query(mysql.get(), sql.data(), sql.size()) != 0)
        fail(mysql.get(), "query failed");
    std::unique_ptr<MYSQL_RES, void (*)(MYSQL_RES*)> result(mysql_store_result(mysql.get()),
                                                            mysql_free_result);
    std::vector<std::vector<std::string>> rows;
    // Statements without rows, such as INSERT, give no result and so return no rows.
    if (!result) return rows;
    const unsigned fields = mysql_num_fields(result.get());
    while (MYSQL_ROW row = mysql_fetch_row(result.get())) {
        const unsigned long* lengths = mysql_fetch_lengths(result.get());
        auto& values = rows.emplace_back();
        for (unsigned i = 0; i < fields; ++i) {
            // SQL NULL becomes an empty string, just like ''. The lengths keep any zero bytes
            // inside a value.
            values.emplace_back(row[i] == nullptr ? "" : std::string(row[i], lengths[i]));
        }
    }
    return rows;
}

void loadSqlFile(const std::filesystem::path& file, std::string_view database,
                 std::string_view host) {
    // Binary mode passes the file's bytes to the server unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream sql;
    sql << in.rdbuf();
    runAdminSql(sql.str(), database, host);
}

void loadDemoCatalogue(std::string_view database, std::string_view host) {
    // A name of its own: tests of other builds may load the demo catalogue at the same time.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "peizhi-demo-XXXXXX.sql").string();
    // The 4 keeps the ".sql" suffix while XXXXXX is replaced. The file is created to reserve the
    // name, then closed, because the script writes to it by path.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) throw std::runtime_error("cannot make a file for the demo catalogue");
    close(fd);
    const std::filesystem::path sql = pattern;
    const std::string command =
        std::string(PEIZHI_SOURCE_DIR) + "/catalogue/demo/make-catalogue '" + sql.string() + "'";
    const int status = std::system(command.c_str());
    // If the script or the load fails, the file is removed before the error is passed on.
    try {
        if (status != 0) throw std::runtime_error("make-catalogue failed");
        loadSqlFile(sql, database, host);
    } catch (...) {
        std::filesystem::remove(sql);
        throw;
    }
    std::filesystem::remove(sql);
}

void recreateDatabase(std::string_view database, std::string_view host) {
    const std::string name(database);
    // The database is made in GBK, and the shop user gets only SELECT on it.
    runAdminSql("DROP DATABASE IF EXISTS `" + name + "`; CREATE DATABASE `" + name +
                    "` CHARACTER SET gbk; GRANT SELECT ON `" + name + "`.* TO '" + kShopUser +
                    "'@'%';",
                "", host);
}

void dropDatabase(std::string_view database, std::string_view host) {
    runAdminSql("DROP DATABASE IF EXISTS `" + std::string(database) + "`", "", host);
}

// Every character that is not an ASCII letter or digit becomes "_", so suite "A" and test "b-c"
// give "t_A_b_c". A longer name is cut and given "_" and a hash of at most eight digits, which
// always makes exactly 64 characters, MySQL's limit for a database name.
std::string databaseNameFor(std::string_view suite, std::string_view test) {
    std::string name = "t_";
    for (char c : std::string(suite) + "_" + std::string(test)) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    if (name.size() <= 64) return name;
    const std::string hash = std::to_string(std::hash<std::string>{}(name) % 100000000);
    return name.substr(0, 64 - hash.size() - 1) + "_" + hash;
}

// Returns the script's exit code, or -1 when it did not exit normally.
int runDbServer(std::string_view command, std::string_view host) {
    const std::string line = std::string(PEIZHI_SOURCE_DIR) + "/scripts/dbserver " +
                             std::string(command) + " --address " + std::string(host) +
                             " --datadir '" + serverDataFolder(host).string() + "'";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
