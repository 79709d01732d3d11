/*
 * Holds the connection table and maps a session handle to its library connection, or nullptr when
 * the handle is unknown.
 */
#include "catalogue/registry.h"

namespace catalogue {

HandleTable<Connection>& connections() {
    static HandleTable<Connection> table;
    return table;
}

std::size_t liveRecordSetCount() {
    return recordSets().size();
}

MYSQL* connectionOf(SessionHandle session) {
    const Connection* connection = connections().find(session);
    return connection == nullptr ? nullptr : connection->mysql;
}

}  // namespace catalogue
