// The open connections and the record sets taken from them, by handle.
#pragma once

#include <mysql.h>

#include "catalogue/handle_table.h"
#include "catalogue/record_set.h"

namespace catalogue {

// Closes its connection when it leaves the table.
struct Connection {
    MYSQL* mysql;

    explicit Connection(MYSQL* connection) : mysql(connection) {}
    ~Connection() { mysql_close(mysql); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

HandleTable<Connection>& connections();

// Inline: a read loop asks for it twice at every record.
inline HandleTable<RecordSet>& recordSets() {
    static HandleTable<RecordSet> table;
    return table;
}

// The connection of a session handle; nullptr for no session.
MYSQL* connectionOf(SessionHandle session);

}  // namespace catalogue
