#include "catalogue/session.h"

#include <mysql.h>

#include <cstring>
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

ConnectReport failure(ConnectReport::Failure why) {
    ConnectReport report;
    report.failure = why;
    return report;
}

ConnectReport refusal(MYSQL* mysql) {
    ConnectReport report = failure(ConnectReport::Failure::refused);
    report.error = mysql_errno(mysql);
    report.message = mysql_error(mysql);
    return report;
}

// Whether the connection was made with the server's certificate checked.
bool checkedServerCertificate(MYSQL* mysql) {
    my_bool checked = 0;
    return mysql_get_optionv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &checked) == 0 && checked;
}

// Connects the prepared connection object and keeps it. An option file read during the connect
// may have named another character set: the connection is put back to gbk, which escapeText()
// escapes for and every reconnection takes over. With checkCertificate a connection that was
// made without the check of the server's certificate (an option file switched it off) is closed.
ConnectReport open(MYSQL* mysql, const char* host, const char* user, const char* password,
                   const char* database, int port, bool checkCertificate = false) {
    auto connection = std::make_unique<Connection>(mysql);
    if (mysql_real_connect(mysql, host, user, password, database, static_cast<unsigned>(port),
                           nullptr, 0) == nullptr) {
        return refusal(mysql);
    }
    if (checkCertificate && !checkedServerCertificate(mysql))
        return failure(ConnectReport::Failure::certificateCheckTurnedOff);
    if (std::strcmp(mysql_character_set_name(mysql), "gbk") != 0 &&
        mysql_set_character_set(mysql, "gbk") != 0) {
        return refusal(mysql);
    }
    ConnectReport opened;
    opened.session = connections().add(std::move(connection));
    return opened;
}

}  // namespace

SessionHandle connect(const Text& host, const Text& user, const Text& password,
                      const Text& database, int port) {
    MYSQL* mysql = mysql_init(nullptr);
    if (mysql == nullptr) return 0;
    setConnectionOptions(mysql);
    return open(mysql, givenOrNull(host), givenOrNull(user), givenOrNull(password),
                givenOrNull(database), port)
        .session;
}

// The client library reads the file inside mysql_real_connect() and takes a value from it only
// where the call leaves one out: the host and the password are left to the file, the user, the
// database and the port are always given. The check of the server's certificate is switched on
// before that reading, which can only switch it off again: such a file is refused beforehand, and
// a connection made without the check is closed again.
ConnectReport connectReporting(const OptionFile& settings, const Text& user, const Text& database,
                               int port) {
    using Failure = ConnectReport::Failure;
    const std::optional<OptionValues> values = readOptionFile(settings);
    if (!values) return failure(ConnectReport::Failure::unreadableSettings);
    const bool checkCertificate = namesCertificateAuthority(*values);
    if (checkCertificate && turnsCertificateCheckOff(*values))
        return failure(ConnectReport::Failure::certificateCheckTurnedOff);

    MYSQL* mysql = mysql_init(nullptr);
    if (mysql == nullptr) return failure(Failure::refused);
    setConnectionOptions(mysql);
    if (checkCertificate) {
        const my_bool check = 1;
        mysql_optionsv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &check);
    }
    mysql_optionsv(mysql, MYSQL_READ_DEFAULT_FILE, settings.path.c_str());
    mysql_optionsv(mysql, MYSQL_READ_DEFAULT_GROUP, settings.group.c_str());
    return open(mysql, nullptr, givenOrNull(user), nullptr, givenOrNull(database), port,
                checkCertificate);
}

SessionHandle connect(const OptionFile& settings, const Text& user, const Text& database,
                      int port) {
    return connectReporting(settings, user, database, port).session;
}

Text lastErrorMessage(SessionHandle session) {
    MYSQL* mysql = connectionOf(session);
    return mysql == nullptr ? Text() : Text(mysql_error(mysql));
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
