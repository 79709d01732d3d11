// The open connections and the record sets taken from them, by handle.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <deque>
#include <string>

#include "catalogue/handle_table.h"
#include "catalogue/record_set.h"

namespace catalogue {

// Inline: a read loop asks for it twice at every record.
inline HandleTable<RecordSet>& recordSets() {
    static HandleTable<RecordSet> table;
    return table;
}

// A statement sent ahead (SentStatement) and, once read, its answer.
struct StatementInFlight {
    std::uint64_t number;
    std::string statement;   // kept to go out again after the connection was lost
    bool sent = false;       // false: refused before it reached the server
    bool sendAgain = false;  // lost with its connection before its answer; to go out again
    bool answered = false;
    bool accepted = false;
    RecordSetHandle recordSet = 0;  // of the answer, until its statement takes it
    bool dropped = false;           // nobody will ask for the answer
};

// Closes its connection when it leaves the table, with the record sets of answers not taken.
struct Connection {
    MYSQL* mysql;
    // The statements sent ahead, oldest first, until their answers are taken.
    std::deque<StatementInFlight> inFlight;
    std::uint64_t lastNumber = 0;
    std::size_t onTheWire = 0;    // sent and not yet answered
    std::size_t unreadBytes = 0;  // their statements' length

    explicit Connection(MYSQL* connection) : mysql(connection) {}
    ~Connection() {
        for (const StatementInFlight& statement : inFlight)
            recordSets().remove(statement.recordSet);
        mysql_close(mysql);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

HandleTable<Connection>& connections();

// The connection of a session handle; nullptr for no session.
MYSQL* connectionOf(SessionHandle session);

}  // namespace catalogue
