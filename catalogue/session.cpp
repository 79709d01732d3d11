#include "catalogue/session.h"

#include <mysql.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "catalogue/connection_options.h"
#include "catalogue/registry.h"

namespace catalogue {
namespace {

const char* givenOrNull(const Text& text) {
    return text.empty() ? nullptr : text.c_str();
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

// Statements sent ahead beyond this many bytes wait until the answers to those before them have
// been read: the server stops reading statements while it cannot write its answers, and the
// client must not then block on writing more.
constexpr std::size_t kMostUnreadBytes = 64 * 1024;

void allowReconnect(MYSQL* mysql, bool allowed) {
    const my_bool reconnect = allowed ? 1 : 0;
    mysql_optionsv(mysql, MYSQL_OPT_RECONNECT, &reconnect);
}

void readNextAnswer(Connection& connection);

// Puts the statement on the wire. While other statements await their answers on the connection,
// the client library must not reconnect under them: a statement that cannot be written then
// means the connection is lost, which shows at the oldest statement awaiting its answer, as it
// would have had each been executed in turn.
void sendInFlight(Connection& connection, StatementInFlight& statement) {
    MYSQL* mysql = connection.mysql;
    if (resultPending(mysql)) return;
    const bool othersOnTheWire = connection.onTheWire > 0;
    if (othersOnTheWire) allowReconnect(mysql, false);
    statement.sent =
        mysql_send_query(mysql, statement.statement.data(), statement.statement.size()) == 0;
    if (othersOnTheWire) allowReconnect(mysql, true);
    if (statement.sent) {
        ++connection.onTheWire;
        connection.unreadBytes += statement.statement.size();
    } else if (othersOnTheWire && mysql->net.pvio == nullptr) {
        statement.sendAgain = true;  // with the others, after the oldest has failed
        readNextAnswer(connection);
    }
}

// The connection was lost while the answer at the index was awaited: the statements sent after
// it go out again in their order, the first of them reconnecting. All are marked first, so that
// a loss while they go out again (which sends the rest from there) sends none of them twice.
void sendAgainAfter(Connection& connection, std::size_t index) {
    connection.onTheWire = 0;
    connection.unreadBytes = 0;
    for (std::size_t i = index + 1; i < connection.inFlight.size(); ++i) {
        StatementInFlight& statement = connection.inFlight[i];
        if (statement.answered || !statement.sent) continue;
        statement.sent = false;
        statement.sendAgain = true;
    }
    for (std::size_t i = index + 1; i < connection.inFlight.size(); ++i) {
        StatementInFlight& statement = connection.inFlight[i];
        if (!statement.sendAgain) continue;
        statement.sendAgain = false;
        sendInFlight(connection, statement);
    }
}

// Reads the answer to the oldest statement that has none yet, as execute() and getRecordSet()
// would have read it.
void readNextAnswer(Connection& connection) {
    std::size_t index = 0;
    while (index < connection.inFlight.size() && connection.inFlight[index].answered) ++index;
    if (index == connection.inFlight.size()) return;
    StatementInFlight& statement = connection.inFlight[index];
    statement.answered = true;
    if (statement.sent) {
        --connection.onTheWire;
        connection.unreadBytes -= statement.statement.size();
        MYSQL* mysql = connection.mysql;
        if (mysql_read_query_result(mysql) == 0) {
            statement.accepted = true;
            if (mysql_field_count(mysql) != 0) {
                if (MYSQL_RES* result = mysql_store_result(mysql))
                    statement.recordSet = recordSets().add(std::make_unique<RecordSet>(result));
            }
        }
        if (mysql->net.pvio == nullptr) sendAgainAfter(connection, index);
    }
}

// Forgets the answers that nobody will ask for.
void forgetDropped(Connection& connection) {
    std::erase_if(connection.inFlight, [](const StatementInFlight& statement) {
        if (!statement.answered || !statement.dropped) return false;
        recordSets().remove(statement.recordSet);
        return true;
    });
}

void readAnswersUpTo(Connection& connection, std::uint64_t number) {
    for (;;) {
        const auto unanswered =
            std::find_if(connection.inFlight.begin(), connection.inFlight.end(),
                         [](const StatementInFlight& statement) { return !statement.answered; });
        if (unanswered == connection.inFlight.end() || unanswered->number > number) return;
        readNextAnswer(connection);
    }
}

std::deque<StatementInFlight>::iterator findInFlight(Connection& connection, std::uint64_t number) {
    return std::find_if(
        connection.inFlight.begin(), connection.inFlight.end(),
        [number](const StatementInFlight& statement) { return statement.number == number; });
}

std::string selectStatement(std::string_view table, std::string_view fieldList,
                            std::string_view condition, std::string_view order) {
    std::string statement = "select ";
    statement.append(fieldList).append(" from ").append(table);
    if (!condition.empty()) statement.append(" where ").append(condition);
    if (!order.empty()) statement.append(" order by ").append(order);
    return statement;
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
    setConnectionOptions(mysql, Reconnection::automatic);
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
    setConnectionOptions(mysql, Reconnection::automatic);
    if (checkCertificate) requireServerCertificateCheck(mysql);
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
    Connection* connection = connections().find(session);
    if (connection == nullptr) return false;
    // The statements sent ahead are answered first; their answers wait for them.
    readAnswersUpTo(*connection, connection->lastNumber);
    forgetDropped(*connection);
    MYSQL* mysql = connection->mysql;
    if (resultPending(mysql)) return false;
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
    if (!execute(session, selectStatement(table, fieldList, condition, order))) return 0;
    return getRecordSet(session);
}

SentStatement send(SessionHandle session, std::string_view statement) {
    Connection* connection = connections().find(session);
    if (connection == nullptr) return {};
    const std::string_view sent = upToZeroByte(statement);
    if (connection->onTheWire > 0 && connection->unreadBytes + sent.size() > kMostUnreadBytes)
        readAnswersUpTo(*connection, connection->lastNumber);
    forgetDropped(*connection);
    StatementInFlight& added = connection->inFlight.emplace_back(
        StatementInFlight{++connection->lastNumber, std::string(sent)});
    const std::uint64_t number = added.number;
    sendInFlight(*connection, added);
    return SentStatement(session, number);
}

SentStatement sendSelect(SessionHandle session, std::string_view table, std::string_view fieldList,
                         std::string_view condition, std::string_view order) {
    return send(session, selectStatement(table, fieldList, condition, order));
}

std::size_t statementsInFlight(SessionHandle session) {
    const Connection* connection = connections().find(session);
    return connection == nullptr ? 0 : connection->onTheWire;
}

SentStatement::~SentStatement() {
    drop();
}

SentStatement::SentStatement(SentStatement&& other) noexcept
    : m_session(std::exchange(other.m_session, 0)),
      m_number(std::exchange(other.m_number, 0)),
      m_accepted(std::exchange(other.m_accepted, false)),
      m_recordSet(std::exchange(other.m_recordSet, 0)) {}

SentStatement& SentStatement::operator=(SentStatement&& other) noexcept {
    if (this != &other) {
        drop();
        m_session = std::exchange(other.m_session, 0);
        m_number = std::exchange(other.m_number, 0);
        m_accepted = std::exchange(other.m_accepted, false);
        m_recordSet = std::exchange(other.m_recordSet, 0);
    }
    return *this;
}

bool SentStatement::accepted() {
    collect();
    return m_accepted;
}

RecordSetHandle SentStatement::takeRecordSet() {
    collect();
    return std::exchange(m_recordSet, 0);
}

// The answer, read when it has not been yet, taken out of the connection's statements in flight.
void SentStatement::collect() {
    if (m_number == 0) return;
    const std::uint64_t number = std::exchange(m_number, 0);
    Connection* connection = connections().find(m_session);
    if (connection == nullptr) return;
    readAnswersUpTo(*connection, number);
    const auto statement = findInFlight(*connection, number);
    if (statement == connection->inFlight.end()) return;
    m_accepted = statement->accepted;
    m_recordSet = statement->recordSet;
    connection->inFlight.erase(statement);
    forgetDropped(*connection);
}

void SentStatement::drop() {
    releaseRecordSet(std::exchange(m_recordSet, 0));
    if (m_number == 0) return;
    const std::uint64_t number = std::exchange(m_number, 0);
    Connection* connection = connections().find(m_session);
    if (connection == nullptr) return;
    const auto statement = findInFlight(*connection, number);
    if (statement == connection->inFlight.end()) return;
    statement->dropped = true;
    forgetDropped(*connection);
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
