// One catalogue table as peizhi-catalogue moves it between the server and a spreadsheet: its
// columns as the server reports them, its rows in the server's order, each cell the bytes the
// server holds (GBK text, or the bytes of a byte column) or NULL.
#pragma once

#include <mysql.h>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/option_file.h"
#include "catalogue/spreadsheet/csv.h"

namespace catalogue::spreadsheet {

inline constexpr std::string_view kProgramName = "peizhi-catalogue";

struct Column {
    std::string name;
    bool bytes = false;          // a byte column (BLOB, BINARY): base64 or a file in the sheet
    bool autoIncrement = false;  // a NULL in the sheet lets the server number the row
    bool notNull = false;
};

using Value = std::optional<std::string>;  // none: NULL
using Row = std::vector<Value>;

struct TableContent {
    std::vector<Column> columns;
    std::vector<Row> rows;
};

// Whether the name is one of the thirteen catalogue tables.
bool isCatalogueTable(std::string_view table);

// --- The connection ------------------------------------------------------------------------

struct MysqlClose {
    void operator()(MYSQL* mysql) const { mysql_close(mysql); }
};
using Connection = std::unique_ptr<MYSQL, MysqlClose>;

struct Connected {
    Connection connection;
    std::string error;   // when there is no connection: what went wrong, one line
    std::string advice;  // and what to do
};

// Connects with the settings file read as peizhi-check reads the program's, with the groups
// [client] and [peizhi-catalogue]: host, user, password, database (partdb when not given) and
// TLS, the server's certificate checked whenever a certificate authority is named. The account
// must be a writing one: root2, the counter's read-only account, is refused before connecting.
// No automatic reconnection: a connection lost in a transaction ends the command.
// Without a database (init) the session opens none.
Connected connectForWriting(const std::string& settingsFile, bool withDatabase = true);

// Runs a script of statements as the mysql client would: one statement up to the delimiter at
// the end of a line, "DELIMITER x" lines changing it. False with the server's message and the
// statement's first line in error.
bool runScript(MYSQL* mysql, std::string_view script, std::string& error);

// --- Reading and writing a table -----------------------------------------------------------

// SELECT * of the table in the server's order; none with the server's message in error.
std::optional<TableContent> readTable(MYSQL* mysql, std::string_view table, std::string& error);

// Makes the table hold exactly the rows, in one transaction: every row deleted, the rows inserted
// in their order, then read back and compared; anything that differs (a value the column cannot
// hold, an order the server's key keeps otherwise) rolls it all back. Lines name the file's line
// of each row for the message. False with the message in error.
bool writeTable(MYSQL* mysql, std::string_view table, const TableContent& content,
                const std::vector<std::size_t>& lines, std::string& error);

// --- The sheet -----------------------------------------------------------------------------

// What the picture box makes of a picture's bytes: none when it shows it, else why not.
using PictureCheck = std::function<std::optional<std::string>(const ByteSet&)>;

// The table as CSV on the stream, row by row as the server sends it: byte order mark, the
// header, a line a row. With a pictures folder, the cells of byte columns name files written into
// it; else they hold base64. False with error for a statement or a connection that fails, a text
// that is not GBK (it could not come back as it is) or a file that cannot be written.
bool exportSheet(MYSQL* mysql, std::string_view table,
                 const std::optional<std::filesystem::path>& pictures, std::FILE* out,
                 std::string& error);

struct Finding {
    std::size_t line = 0;    // the file's line, from 1
    std::size_t column = 0;  // the cell, from 1; 0 for the whole line
    std::string columnName;
    std::string what;
};
// "第 3 行第 2 列（dj）：..." as the messages put it.
std::string describe(const Finding& finding);

struct Sheet {
    TableContent content;            // the rows the file holds, as the server would hold them
    std::vector<std::size_t> lines;  // the file's line of each row
    std::vector<Finding> errors;     // anything here: nothing may be written
    std::vector<Finding> warnings;   // what the window would show oddly
};

// The file's bytes (UTF-8 with or without byte order mark, or GBK) read against the table's
// columns. Names of a category table's parts (by category table), for the warnings on a preset
// table, come from the caller.
Sheet readSheet(std::string_view file, std::string_view table, const std::vector<Column>& columns,
                const std::optional<std::filesystem::path>& pictures,
                const PictureCheck& pictureCheck,
                const std::function<const std::vector<std::string>*(std::string_view)>& partsOf);

// --- What changes ----------------------------------------------------------------------------

struct Changes {
    std::size_t added = 0;
    std::size_t removed = 0;
    std::size_t cells = 0;
    std::vector<std::string> lines;  // one a change, UTF-8
    bool none() const { return added == 0 && removed == 0 && cells == 0; }
};

Changes compare(const TableContent& server, const Sheet& sheet);

}  // namespace catalogue::spreadsheet
