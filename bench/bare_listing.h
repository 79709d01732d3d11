// The bare listing that the program's listings are measured against: "SET NAMES 'gbk'", the
// statement, the whole result stored and the name (the second column) of every row copied,
// through the client library alone. Empty when the statement fails.
#pragma once

#include <mysql.h>

#include <string>
#include <vector>

namespace bench {

inline std::vector<std::string> bareListing(MYSQL* connection, const std::string& statement) {
    std::vector<std::string> names;
    mysql_query(connection, "SET NAMES 'gbk'");
    if (mysql_real_query(connection, statement.data(), statement.size()) != 0) return names;
    MYSQL_RES* result = mysql_store_result(connection);
    if (result == nullptr) return names;
    names.reserve(mysql_num_rows(result));
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        names.emplace_back(row[1] == nullptr ? "" : std::string(row[1], lengths[1]));
    }
    mysql_free_result(result);
    return names;
}

}  // namespace bench
