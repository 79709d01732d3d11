// The database session: one connection to the catalogue server and the buffered record sets of
// its statements, each with a cursor, addressed by 32-bit handles. 0 is no session or no record
// set; every operation given 0 (or a handle that was closed or released) answers 0 or false
// without touching anything. Nothing here shows a message or writes a log.
//
// Texts cross this layer as raw bytes: statements go to the server as they are and field values
// come back as the server sends them. The connection's client character set is gbk from the
// start, which is what escapeText() escapes for; callers still send "SET NAMES 'gbk'" before
// their listings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/option_file.h"
#include "runtime/datetime.h"
#include "runtime/text.h"

namespace catalogue {

using runtime::ByteSet;
using runtime::DateTime;
using runtime::Text;

using SessionHandle = std::int32_t;
using RecordSetHandle = std::int32_t;

// Opens a connection. Empty texts are passed to the client library as not given (so its defaults
// apply, e.g. MYSQL_PWD for the password). The connection uses the client character set gbk,
// reconnects automatically when the server went away (speaking gbk again), and gives up after
// kConnectTimeoutSeconds to connect and kReadWriteTimeoutSeconds waiting on a statement.
// Returns 0 when the connection failed.
SessionHandle connect(const Text& host, const Text& user, const Text& password,
                      const Text& database, int port);

// Opens a connection with the settings of a MariaDB option file, read by the client library as
// any MariaDB client reads its own: the groups [client], [client-server], [client-mariadb] and
// the named group, in the order they stand in the file (a later value wins, so a group after
// [client] overrides it). The file gives the host, the password, TLS (ssl-ca, ssl-cert, ssl-key)
// and the like; the user, the database and the port given here, and the client character set
// gbk, stay whatever the file says. When the file names a certificate authority (ssl-ca or
// ssl-capath) the server's certificate chain and its name (the host as written in the file) are
// always checked, whatever ssl-verify-server-cert says; a file that switches that check off gives
// no session. Returns 0 when the file is not a readable file (the client library would go on
// without it) or the connection failed.
SessionHandle connect(const OptionFile& settings, const Text& user, const Text& database, int port);

// The same connection, with what went wrong when there is no session.
struct ConnectReport {
    enum class Failure {
        none,
        unreadableSettings,         // the file is not a regular file this process can read
        certificateCheckTurnedOff,  // a certificate authority, and the check switched off
        refused,                    // the client library's connect failed: error and message
    };
    SessionHandle session = 0;
    Failure failure = Failure::none;
    unsigned error = 0;  // the client library's error number (CR_..., ER_...)
    Text message;        // its message
};
ConnectReport connectReporting(const OptionFile& settings, const Text& user, const Text& database,
                               int port);

inline constexpr unsigned kConnectTimeoutSeconds = 3;
inline constexpr unsigned kReadWriteTimeoutSeconds = 10;

// The client library's message for the last failed call of the session; empty for no session.
// Only for telling the shop what went wrong (peizhi-check): the program itself never reads it.
Text lastErrorMessage(SessionHandle session);

// Closes the connection; its handle is then no session. Record sets already taken stay usable.
void disconnect(SessionHandle session);

// Sends the statement up to its first zero byte; true when the server accepted it.
bool execute(SessionHandle session, std::string_view statement);

// The complete result of the last executed statement, or 0 when it produced none. After a
// statement that yields rows this must be called before the next statement.
RecordSetHandle getRecordSet(SessionHandle session);

// Sends "select " + fieldList + " from " + table, then " where " + condition and " order by " +
// order when they are not empty, and returns its record set (0 when the statement failed). The
// texts go in as given: a value inside the condition must come from escapeText().
RecordSetHandle selectRecords(SessionHandle session, std::string_view table,
                              std::string_view fieldList, std::string_view condition,
                              std::string_view order);

// --- Statements sent ahead -------------------------------------------------------------------

// A statement may go to the server before the answers to the statements sent ahead of it have
// been read: the server takes them one at a time in the order they were sent, and their answers
// are read in that order, each kept until its statement asks for it. Each statement is one query
// on its own, as execute() sends it; statements are never joined into one.
//
// A statement that the server refuses fails alone. When the connection is lost while answers are
// awaited, the statement whose answer was awaited fails and the ones sent after it go out again
// in their order, the first of them reconnecting, just as if each had been executed in turn.
class SentStatement {
  public:
    // No statement: it is refused and has no record set.
    SentStatement() = default;
    // An answer that was not asked for is read and dropped when its turn comes.
    ~SentStatement();
    SentStatement(SentStatement&& other) noexcept;
    SentStatement& operator=(SentStatement&& other) noexcept;
    SentStatement(const SentStatement&) = delete;
    SentStatement& operator=(const SentStatement&) = delete;

    // Waits for the answer, reading (and keeping) the answers to the statements sent before it.
    // True when the server accepted the statement.
    bool accepted();
    // The answer's record set, which the caller then owns: 0 when the statement failed or gave
    // no result, and after the first call.
    RecordSetHandle takeRecordSet();

  private:
    friend SentStatement send(SessionHandle session, std::string_view statement);
    SentStatement(SessionHandle session, std::uint64_t number)
        : m_session(session), m_number(number) {}
    void collect();
    void drop();

    SessionHandle m_session = 0;
    std::uint64_t m_number = 0;  // 0: answered, or none
    bool m_accepted = false;
    RecordSetHandle m_recordSet = 0;
};

// Sends the statement up to its first zero byte without waiting for its answer. For no session
// the result is a refused statement; nothing is sent.
SentStatement send(SessionHandle session, std::string_view statement);

// selectRecords()'s statement, sent ahead.
SentStatement sendSelect(SessionHandle session, std::string_view table, std::string_view fieldList,
                         std::string_view condition, std::string_view order);

// How many statements of the session are sent and their answers not yet read.
std::size_t statementsInFlight(SessionHandle session);

// The text with the characters that are special inside a quoted SQL string escaped, following the
// connection's character set (gbk), so that it can stand between single quotes. Empty for no
// session.
Text escapeText(SessionHandle session, std::string_view text);

// --- Record sets ---------------------------------------------------------------------------

// The cursor stands on a record (0 to count - 1) or past the end. A new record set has it on
// record 0, or past the end when it has no records.

std::int64_t recordCount(RecordSetHandle recordSet);

// Puts the cursor on record 0 (past the end for an empty record set); true for any record set.
bool firstRecord(RecordSetHandle recordSet);

// Moves the cursor one record on; true when it stood on a record (from the last record it goes
// past the end). Past the end it stays there and the result is false.
bool nextRecord(RecordSetHandle recordSet);

// Puts the cursor on the 0-based position; false (cursor unchanged) when there is no such record.
bool goToRecord(RecordSetHandle recordSet, std::int64_t position);

// Frees the record set; its handle is then no record set.
void releaseRecordSet(RecordSetHandle recordSet);

// How many record sets are taken and not yet released.
std::size_t liveRecordSetCount();

// A field of the record set: by name (the column name as the server reports it, exact bytes,
// first match), by 0-based index, or by an index given as a double (truncated toward zero).
class FieldSelector {
  public:
    FieldSelector(std::string_view name) : m_name(name), m_byName(true) {}
    FieldSelector(const char* name) : FieldSelector(std::string_view(name)) {}
    FieldSelector(const std::string& name) : FieldSelector(std::string_view(name)) {}
    FieldSelector(int index) : m_index(index) {}
    FieldSelector(double index) : m_index(index) {}

    bool byName() const { return m_byName; }
    std::string_view name() const { return m_name; }
    double index() const { return m_index; }

  private:
    std::string_view m_name;
    double m_index = 0.0;
    bool m_byName = false;
};

// Reads a field of the record under the cursor (of the last record when the cursor is past the
// end) into the variable, converted to its type, without moving the cursor. False, with the
// variable untouched, for no record set, an unknown field or an empty record set.
//   text       the bytes up to the first zero byte; NULL gives the empty text
//   byte-set   all the bytes; NULL gives the empty byte-set
//   bool       true unless the value starts with "0"; NULL gives false
//   integers   the leading decimal integer (saturated to the 32 or 64 bits of int and long;
//              short and byte keep the low 16 and 8 bits of the int); NULL gives 0
//   float, double  the leading decimal number (exponent letter e, E, d or D); NULL gives 0
//   date-time  from DATETIME, TIMESTAMP, DATE, TIME and YEAR columns; a text without "-" as its
//              fifth character gives 0.0, a date that does not exist gives kMinDateTime, a column
//              of another type leaves the variable as it was; NULL gives kMinDateTime
bool readField(RecordSetHandle recordSet, FieldSelector field, Text& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, ByteSet& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, bool& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, std::uint8_t& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, short& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, int& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, std::int64_t& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, float& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, double& variable);
bool readField(RecordSetHandle recordSet, FieldSelector field, DateTime& variable);

// Releases its record set when it goes out of scope.
class ScopedRecordSet {
  public:
    explicit ScopedRecordSet(RecordSetHandle recordSet = 0) noexcept : m_handle(recordSet) {}
    ~ScopedRecordSet() { releaseRecordSet(m_handle); }

    ScopedRecordSet(ScopedRecordSet&& other) noexcept : m_handle(other.m_handle) {
        other.m_handle = 0;
    }
    ScopedRecordSet& operator=(ScopedRecordSet&& other) noexcept {
        if (this != &other) {
            releaseRecordSet(m_handle);
            m_handle = other.m_handle;
            other.m_handle = 0;
        }
        return *this;
    }
    ScopedRecordSet(const ScopedRecordSet&) = delete;
    ScopedRecordSet& operator=(const ScopedRecordSet&) = delete;

    RecordSetHandle get() const noexcept { return m_handle; }
    operator RecordSetHandle() const noexcept { return m_handle; }

  private:
    RecordSetHandle m_handle;
};

}  // namespace catalogue
