#include "catalogue/session.h"

#include <mysql.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "catalogue/registry.h"

namespace catalogue {
namespace {

const char* givenOrNull(const Text& text) {
    return text.empty() ? nullptr : text.c_str();
}

// gbk as the client character set (so escaping and every reconnection use it), automatic
// reconnection, and time-outs, so that a dead server cannot hold the counter for long.
void setConnectionOptions(MYSQL* mysql) {
    const my_bool reconnect = 1;
    const unsigned connectTimeout = kConnectTimeoutSeconds;
    const unsigned readWriteTimeout = kReadWriteTimeoutSeconds;
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "gbk");
    mysql_options(mysql, MYSQL_OPT_RECONNECT, &reconnect);
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &readWriteTimeout);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &readWriteTimeout);
}

// A result that has not been taken yet. The client library would refuse the next statement and
// also drop that result, which leaves the connection out of step for good; refusing the statement
// here keeps the result for getRecordSet() and the connection usable.
bool resultPending(const MYSQL* mysql) {
    return mysql->status != MYSQL_STATUS_READY;
}

std::string_view upToZeroByte(std::string_view statement) {
    return statement.substr(0, statement.find('\0'));
}

// Connects the prepared connection object and keeps it; 0 when the connection failed. An option
// file read during the connect may have named another character set: the connection is put back
// to gbk, which escapeText() escapes for and every reconnection takes over.
SessionHandle open(MYSQL* mysql, const char* host, const char* user, const char* password,
                   const char* database, int port) {
    auto connection = std::make_unique<Connection>(mysql);
    if (mysql_real_connect(mysql, host, user, password, database, static_cast<unsigned>(port),
                           nullptr, 0) == nullptr) {
        return 0;
    }
    if (std::strcmp(mysql_character_set_name(mysql), "gbk") != 0 &&
        mysql_set_character_set(mysql, "gbk") != 0) {
        return 0;
    }
    return connections().add(std::move(connection));
}

bool readableFile(const Text& path) {
    std::error_code failed;
    return std::filesystem::is_regular_file(path, failed) && std::ifstream(path).is_open();
}

}  // namespace

SessionHandle connect(const Text& host, const Text& user, const Text& password,
                      const Text& database, int port) {
    MYSQL* mysql = mysql_init(nullptr);
    if (mysql == nullptr) return 0;
    setConnectionOptions(mysql);
    return open(mysql, givenOrNull(host), givenOrNull(user), givenOrNull(password),
                givenOrNull(database), port);
}

// The client library reads the file inside mysql_real_connect() and takes a value from it only
// where the call leaves one out: the host and the password are left to the file, the user, the
// database and the port are always given.
SessionHandle connect(const OptionFile& settings, const Text& user, const Text& database,
                      int port) {
    if (!readableFile(settings.path)) return 0;
    MYSQL* mysql = mysql_init(nullptr);
    if (mysql == nullptr) return 0;
    setConnectionOptions(mysql);
    mysql_optionsv(mysql, MYSQL_READ_DEFAULT_FILE, settings.path.c_str());
    mysql_optionsv(mysql, MYSQL_READ_DEFAULT_GROUP, settings.group.c_str());
    return open(mysql, nullptr, givenOrNull(user), nullptr, givenOrNull(database), port);
}

void disconnect(SessionHandle session) {
    connections().remove(session);
}

bool execute(SessionHandle session, std::string_view statement) {
    MYSQL* mysql = connectionOf(session);
    if (mysql == nullptr || resultPending(mysql)) return false;
    const std::string_view sent = upToZeroByte(statement);
    return mysql_real_query(mysql, sent.data(), sent.size()) == 0;
}

RecordSetHandle getRecordSet(SessionHandle session) {
    MYSQL* mysql = connectionOf(session);
    if (mysql == nullptr) return 0;
    MYSQL_RES* result = mysql_store_result(mysql);
    if (result == nullptr) return 0;
    return recordSets().add(std::make_unique<RecordSet>(result));
}

RecordSetHandle selectRecords(SessionHandle session, std::string_view table,
                              std::string_view fieldList, std::string_view condition,
                              std::string_view order) {
    if (connectionOf(session) == nullptr) return 0;
    std::string statement = "select ";
    statement.append(fieldList).append(" from ").append(table);
    if (!condition.empty()) statement.append(" where ").append(condition);
    if (!order.empty()) statement.append(" order by ").append(order);
    if (!execute(session, statement)) return 0;
    return getRecordSet(session);
}

Text escapeText(SessionHandle session, std::string_view text) {
    MYSQL* mysql = connectionOf(session);
    if (mysql == nullptr) return {};
    std::string escaped(text.size() * 2 + 1, '\0');
    const unsigned long length =
        mysql_real_escape_string(mysql, escaped.data(), text.data(), text.size());
    if (length > escaped.size()) return {};
    escaped.resize(length);
    return escaped;
}

}  // namespace catalogue
