/*
 * Reads single-value results and records what a session sends, by reading the server's general log
 * for the session's connection id.
 */
#include "tests/catalogue/catalogue_test.h"

namespace cataloguetest {

std::string selectText(catalogue::SessionHandle session, std::string_view statement) {
    if (!catalogue::execute(session, statement)) return "(statement failed)";
    const catalogue::ScopedRecordSet recordSet(catalogue::getRecordSet(session));
    // Stays "(no value)" unless readField writes it.
    std::string value = "(no value)";
    catalogue::readField(recordSet, 0, value);
    return value;
}

SentStatements::SentStatements(catalogue::SessionHandle session) {
    testsupport::runAdminSql("SET GLOBAL log_output = 'TABLE'; SET GLOBAL general_log = ON", "");
    // The marker query both yields the connection id and leaves the log entry after which read()
    // starts.
    m_connectionId = selectText(session, kMarker);
}

std::vector<std::string> SentStatements::read() const {
    // The log is a CSV table: its rows come back in the order they were written.
    const auto rows = testsupport::adminQuery(
        "SELECT argument FROM mysql.general_log WHERE command_type = 'Query' AND thread_id = " +
            m_connectionId,
        "");
    std::vector<std::string> statements;
    for (const auto& row : rows) {
        // Each marker restarts the list, so a later SELECT CONNECTION_ID() on the session also
        // drops every statement before it.
        if (row.at(0) == kMarker) {
            statements.clear();
        } else {
            statements.push_back(row.at(0));
        }
    }
    return statements;
}

}  // namespace cataloguetest
