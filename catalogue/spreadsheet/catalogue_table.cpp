/*
 * Moves one catalogue table between the server and a CSV sheet, keeping every value as the bytes
 * the server holds: GBK text, or the raw bytes of a byte column. connectForWriting opens a gbk
 * session. readTable reads rows into memory in the server's order, and exportSheet streams them
 * out as CSV. readSheet turns a file's bytes into rows of the same shape, checked against a column
 * list like the one readTable reports, and collects errors and warnings by file line. compare
 * lists what would change; writeTable replaces the rows in one transaction and reads them back to
 * confirm. UTF-8 appears only in files and messages.
 */
#include "catalogue/spreadsheet/catalogue_table.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "catalogue/connection_options.h"
#include "catalogue/schema.h"
#include "catalogue/session.h"
#include "runtime/text_between.h"

namespace catalogue::spreadsheet {
namespace {

namespace fs = std::filesystem;

// Read twice under this one group: by readOptionFile here, and by the client library through
// MYSQL_READ_DEFAULT_GROUP, so both see the same settings.
constexpr std::string_view kSettingsGroup = "peizhi-catalogue";
// Refused before any connection is attempted, whatever password the file gives.
constexpr std::string_view kReadOnlyUser = "root2";
// Used only when the settings name no database.
constexpr std::string_view kDefaultDatabase = "partdb";
constexpr unsigned kPort = 3306;
// A transaction of a large table takes longer than a lookup of the window.
constexpr unsigned kReadWriteTimeoutSeconds = 600;
// A batched INSERT is sent once it reaches this size, so each statement stays near 1 MiB plus one
// row. With rows of 300 KB, the statement goes out after the fourth row, at 1.2 MB.
constexpr std::size_t kInsertStatementBytes = 1 << 20;

// Backtick quoting with each backtick inside doubled: a`b becomes `a``b`.
std::string quotedName(std::string_view name) {
    std::string quoted = "`";
    for (char c : name) {
        if (c == '`') quoted += '`';
        quoted += c;
    }
    return quoted + "`";
}

// For messages only: a value that does not convert becomes a single "?", not a partly converted
// text.
std::string utf8(std::string_view gbk) {
    if (auto converted = gbkToUtf8(gbk)) return *converted;
    return "?";
}

// Both tests must pass: the character set number and one of these types. A TEXT column, which the
// client reports with a BLOB type but a text character set, stays text.
bool isByteColumn(const MYSQL_FIELD& field) {
    if (field.charsetnr != 63) return false;
    switch (field.type) {
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB:
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_VARCHAR:
        case MYSQL_TYPE_BIT:
        case MYSQL_TYPE_GEOMETRY:
            return true;
        default:
            return false;
    }
}

// Linear search of the category table names from the schema.
bool isCategoryTable(std::string_view table) {
    return std::find(kCategoryTables.begin(), kCategoryTables.end(), table) !=
           kCategoryTables.end();
}
// Linear search of the preset table names.
bool isPresetTable(std::string_view table) {
    return std::find(kPresetTables.begin(), kPresetTables.end(), table) != kPresetTables.end();
}

// The name a preset cell is priced by, as the window prices it: the part before "/" of
// name + "/鲁大师:" + score, except in the graphics card's column.
Text pricedName(const Text& cell, std::string_view category) {
    // Converted once to GBK, because the cells it is compared with are GBK bytes.
    static const Text note = runtime::gbk(u8"鲁大师");
    // A cell whose text between "/" and ":" is the note is cut back to the part before "/". In the
    // graphics card column, the whole cell is the priced name.
    if (category != kGraphicsCardTable && runtime::textBetween(cell, "/", ":") == note)
        return runtime::textBefore(cell, "/");
    return cell;
}

// Only the first 8 bytes at most are examined, tested in this order, with "bin" when nothing
// matches. The four-byte test needs size >= 4 before indexing: 00 00 01 00 gives "ico", 00 00 02
// 00 gives "cur".
std::string extensionOf(const std::string& bytes) {
    const std::string_view start(bytes.data(), std::min<std::size_t>(bytes.size(), 8));
    if (start.starts_with("\x89PNG")) return "png";
    if (start.starts_with("\xFF\xD8")) return "jpg";
    if (start.starts_with("GIF8")) return "gif";
    if (start.starts_with("BM")) return "bmp";
    if (start.size() >= 4 && start[0] == 0 && start[1] == 0 && start[3] == 0) {
        if (start[2] == 1) return "ico";
        if (start[2] == 2) return "cur";
    }
    if (start.starts_with("\x0A")) return "pcx";
    return "bin";
}

// A picture file's name in a cell: a plain name inside the folder, nothing that leads out of it.
bool plainFileName(std::string_view name) {
    // A leading '.' rules out "." and "..". A NUL is refused because it would end the path early
    // in operating system calls.
    return !name.empty() && name.find('/') == std::string_view::npos && name.front() != '.' &&
           name.find('\0') == std::string_view::npos;
}

// NULL is shown as \N. A byte value is shown only by its length, so a 3-byte value reads 〈3 字节〉.
// Text is shown in UTF-8 inside quotes.
std::string shown(const Value& value, bool bytes) {
    if (!value) return "\\N";
    if (bytes) return "〈" + std::to_string(value->size()) + " 字节〉";
    return "“" + utf8(*value) + "”";
}

// Stops at the shorter of columns and row, so a short row is never indexed past its end.
std::string rowText(const std::vector<Column>& columns, const Row& row) {
    std::string text;
    for (std::size_t c = 0; c < columns.size() && c < row.size(); ++c) {
        if (c > 0) text += "，";
        text += utf8(columns[c].name) + "=" + shown(row[c], columns[c].bytes);
    }
    return text;
}

// The offset's cell in its line, counted as the file's commas outside quotes.
std::size_t cellAt(std::string_view text, std::size_t offset) {
    // The search starts at offset - 1, so a newline at the offset itself is not taken as the start
    // of its line. The guard stops offset 0 from wrapping around.
    std::size_t start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    // Cells count from 1, and each quote flips the quoted state, so a doubled quote inside a
    // quoted cell leaves it unchanged. At the 'd' of a,"b,c",d, two commas lie outside quotes,
    // giving cell 3.
    std::size_t cell = 1;
    bool quoted = false;
    for (std::size_t i = start; i < offset; ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == ',' && !quoted) ++cell;
    }
    return cell;
}

// One Column per result field, in result order. The name is copied by its length, and the
// auto-increment and NOT NULL flags come from the field's flags.
std::vector<Column> columnsOf(MYSQL_RES* result) {
    std::vector<Column> columns;
    const unsigned count = mysql_num_fields(result);
    const MYSQL_FIELD* fields = mysql_fetch_fields(result);
    for (unsigned i = 0; i < count; ++i)
        columns.push_back({std::string(fields[i].name, fields[i].name_length),
                           isByteColumn(fields[i]), (fields[i].flags & AUTO_INCREMENT_FLAG) != 0,
                           (fields[i].flags & NOT_NULL_FLAG) != 0});
    return columns;
}

}  // namespace

bool isCatalogueTable(std::string_view table) {
    return isCategoryTable(table) || isPresetTable(table);
}

Connected connectForWriting(const std::string& settingsFile, bool withDatabase) {
    Connected connected;
    const OptionFile settings{settingsFile, Text(kSettingsGroup)};
    // None when the file is missing or unreadable; in that case the server is never contacted.
    const std::optional<OptionValues> values = readOptionFile(settings);
    if (!values) {
        connected.error = "设置文件 " + settingsFile + "：找不到或读不了";
        connected.advice = "用 --defaults-file=文件 指定写账号的设置文件（组 [client] 和 [" +
                           std::string(kSettingsGroup) + "]）";
        return connected;
    }
    const Text user = values->value("user");
    // The account is checked from the file alone, before anything is allocated or sent.
    if (user.empty() || user == kReadOnlyUser) {
        connected.error = user.empty() ? "设置文件 " + settingsFile + "：没有 user"
                                       : "设置文件 " + settingsFile +
                                             "：账号 root2 是柜台的只读账号，不用来改目录";
        connected.advice = "在 [" + std::string(kSettingsGroup) +
                           "] 里写上店里能改 partdb 的账号：user=账号 和 password=密码";
        return connected;
    }
    // Naming a certificate authority makes the check mandatory. A file that also turns the check
    // off is refused rather than allowed to connect unchecked.
    const bool checkCertificate = namesCertificateAuthority(*values);
    if (checkCertificate && turnsCertificateCheckOff(*values)) {
        connected.error = "TLS：设置文件关闭了服务器证书的检查（ssl-verify-server-cert）";
        connected.advice =
            "删去 ssl-verify-server-cert 这一行：给了 ssl-ca 或 ssl-capath 时总是检查证书";
        return connected;
    }
    Text database = values->value("database");
    if (database.empty()) database = Text(kDefaultDatabase);

    // Null only when the handle cannot be allocated.
    MYSQL* mysql = mysql_init(nullptr);
    if (mysql == nullptr) {
        connected.error = "内存不足";
        return connected;
    }
    // From here the handle is owned, so every early return below closes it through mysql_close.
    Connection connection(mysql);
    // A lost connection must not reconnect under a transaction: it ends the command.
    setConnectionOptions(mysql, Reconnection::never);
    // Set before connecting, because these options take effect when mysql_real_connect runs.
    if (checkCertificate) requireServerCertificateCheck(mysql);
    // The client library reads the same file and group itself, so host, password and TLS settings
    // that this code never reads still apply.
    mysql_optionsv(mysql, MYSQL_READ_DEFAULT_FILE, settingsFile.c_str());
    mysql_optionsv(mysql, MYSQL_READ_DEFAULT_GROUP, std::string(kSettingsGroup).c_str());
    // Null host, user and password let the option file's values apply. With withDatabase false,
    // the session opens no database.
    if (mysql_real_connect(mysql, nullptr, nullptr, nullptr,
                           withDatabase ? database.c_str() : nullptr, kPort, nullptr,
                           0) == nullptr) {
        // The error number picks the advice: access denied points to the credentials, a refused or
        // unknown database points to the grant, and anything else points to checking the
        // connection step by step.
        const unsigned error = mysql_errno(mysql);
        connected.error = "连接目录服务器失败（" + std::string(mysql_error(mysql)) + "）";
        if (error == ER_ACCESS_DENIED_ERROR)
            connected.advice = "检查设置文件里 [" + std::string(kSettingsGroup) +
                               "] 的 user 和 password，以及该账号能否从这台电脑登录";
        else if (error == ER_DBACCESS_DENIED_ERROR || error == ER_BAD_DB_ERROR)
            connected.advice = "账号 " + user + " 须能读写数据库 " + database +
                               "（GRANT SELECT, INSERT, DELETE ON " + database + ".* TO ...）";
        else
            connected.advice = "用 peizhi-check 逐步检查到服务器的连接（主机、端口、TLS）";
        return connected;
    }
    // Checked again after connecting, because option-file settings applied during the connect
    // could still have left the certificate unchecked.
    if (checkCertificate && !checkedServerCertificate(mysql)) {
        connected.error = "TLS：这样连上的会话没有检查服务器证书";
        connected.advice = "删去设置文件里关闭证书检查的选项（ssl-verify-server-cert）";
        return connected;
    }
    // Values are written and compared as GBK bytes, so the session must use gbk. It is switched
    // only when it reports another character set.
    if (std::string_view(mysql_character_set_name(mysql)) != "gbk" &&
        mysql_set_character_set(mysql, "gbk") != 0) {
        connected.error = "会话字符集 gbk 被拒绝（" + std::string(mysql_error(mysql)) + "）";
        return connected;
    }
    // Moved out only on full success, so a Connected with an error never carries an open
    // connection.
    connected.connection = std::move(connection);
    return connected;
}

bool runScript(MYSQL* mysql, std::string_view script, std::string& error) {
    std::string delimiter = ";";
    std::string statement;
    std::size_t at = 0;
    while (at < script.size()) {
        // Without a final newline the last line runs to the end. at = end + 1 then passes the size
        // and ends the loop.
        std::size_t end = script.find('\n', at);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        // Blank lines, "--" comments and DELIMITER are recognised only between statements; inside
        // a statement they are kept as text. DELIMITER must start the line: "DELIMITER //" makes
        // "//" end the statements that follow.
        if (statement.empty()) {
            std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string_view::npos || line.substr(start).starts_with("--")) continue;
            if (line.starts_with("DELIMITER ")) {
                delimiter = std::string(line.substr(10));
                continue;
            }
        }
        // A statement ends only where a line ends with the delimiter; a delimiter in the middle of
        // a line splits nothing. Lines are joined with newlines.
        if (!line.ends_with(delimiter)) {
            statement.append(line).append("\n");
            continue;
        }
        statement.append(line.substr(0, line.size() - delimiter.size()));
        // The statement is sent without its delimiter.
        if (mysql_real_query(mysql, statement.data(), statement.size()) != 0) {
            error =
                std::string(mysql_error(mysql)) + "：" + statement.substr(0, statement.find('\n'));
            return false;
        }
        // Any result the statement produced is fetched and freed before the next query is sent.
        mysql_free_result(mysql_store_result(mysql));
        statement.clear();
    }
    return true;
}

std::optional<TableContent> readTable(MYSQL* mysql, std::string_view table, std::string& error) {
    // The whole result is stored client-side, so every row is in memory before this returns.
    const std::string statement = std::string(kSelectAllFrom) + quotedName(table);
    if (mysql_real_query(mysql, statement.data(), statement.size()) != 0) {
        error = mysql_error(mysql);
        return std::nullopt;
    }
    MYSQL_RES* result = mysql_store_result(mysql);
    if (result == nullptr) {
        error = mysql_error(mysql);
        return std::nullopt;
    }
    TableContent content;
    const unsigned count = mysql_num_fields(result);
    content.columns = columnsOf(result);
    content.rows.reserve(mysql_num_rows(result));
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        Row values(count);
        for (unsigned i = 0; i < count; ++i)
            if (row[i] != nullptr) values[i].emplace(row[i], lengths[i]);
        content.rows.push_back(std::move(values));
    }
    mysql_free_result(result);
    return content;
}

bool writeTable(MYSQL* mysql, std::string_view table, const TableContent& content,
                const std::vector<std::size_t>& lines, std::string& error) {
    const auto run = [&](const std::string& statement) {
        if (mysql_real_query(mysql, statement.data(), statement.size()) == 0) return true;
        error = mysql_error(mysql);
        return false;
    };
    // ROLLBACK is skipped when the server is lost or gone; with no reconnection, the server
    // discards that session's open transaction anyway. Always returns false so callers can write
    // return rollBack(). It leaves error as the failing step set it.
    const auto rollBack = [&] {
        const unsigned lost = mysql_errno(mysql);
        if (lost != CR_SERVER_LOST && lost != CR_SERVER_GONE_ERROR) mysql_query(mysql, "ROLLBACK");
        return false;
    };
    const std::string name = quotedName(table);
    // The delete runs inside the transaction, so any later failure brings the old rows back
    // through ROLLBACK.
    if (!run("START TRANSACTION") || !run("DELETE FROM " + name)) return rollBack();

    // The column list is named once and reused as the start of each batched INSERT.
    std::string prefix = "INSERT INTO " + name + " (";
    for (std::size_t c = 0; c < content.columns.size(); ++c)
        prefix += (c > 0 ? "," : "") + quotedName(content.columns[c].name);
    prefix += ") VALUES ";
    std::string statement;
    std::string escaped;
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const Row& row : content.rows) {
        // The first row of each batch opens with the prefix; later rows are joined by commas.
        statement += statement.empty() ? prefix : ",";
        statement += '(';
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) statement += ',';
            const Value& value = row[c];
            if (!value) {
                statement += "NULL";
            } else if (content.columns[c].bytes) {
                // Byte values go in as hex literals, two digits a byte with the high half first,
                // so 0x3C becomes 3C and no escaping is needed.
                statement += "X'";
                for (unsigned char b : *value) {
                    statement += hex[b >> 4];
                    statement += hex[b & 15];
                }
                statement += '\'';
            } else {
                // 2n + 1 is the escaping worst case, and the buffer is cut to the length returned.
                // Escaping follows the session's gbk character set, so a GBK character whose
                // second byte is a backslash is not split.
                escaped.resize(value->size() * 2 + 1);
                escaped.resize(
                    mysql_real_escape_string(mysql, escaped.data(), value->data(), value->size()));
                statement += '\'';
                statement += escaped;
                statement += '\'';
            }
        }
        statement += ')';
        if (statement.size() >= kInsertStatementBytes) {
            if (!run(statement)) return rollBack();
            statement.clear();
        }
    }
    // Sends the final batch, which is still below the threshold.
    if (!statement.empty() && !run(statement)) return rollBack();

    // What the server now holds, in its order, must be the file's rows in the file's order.
    std::string readError;
    // Read inside the same transaction, so it sees the uncommitted rows just inserted.
    const std::optional<TableContent> written = readTable(mysql, table, readError);
    if (!written) {
        error = readError;
        return rollBack();
    }
    if (written->rows.size() != content.rows.size()) {
        error = "服务器里有 " + std::to_string(written->rows.size()) + " 行，文件有 " +
                std::to_string(content.rows.size()) + " 行";
        return rollBack();
    }
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        for (std::size_t c = 0; c < content.columns.size(); ++c) {
            const Value& wanted = content.rows[r][c];
            const Value& held = written->rows[r][c];
            // Values must match byte for byte, so a value the server reformats fails. For example,
            // "1.5" read back from a two-place decimal column as "1.50". A NULL in an
            // auto-increment column accepts whatever number the server assigned.
            if (wanted == held || (!wanted && content.columns[c].autoIncrement)) continue;
            const std::string where = "第 " + std::to_string(lines[r]) + " 行第 " +
                                      std::to_string(c + 1) + " 列（" +
                                      utf8(content.columns[c].name) + "）";
            // Another row in this place: the server keeps the rows in the order of its key.
            bool elsewhere = false;
            // If the file's row appears anywhere on the server, the mismatch is one of order, not
            // of value.
            for (const Row& other : written->rows)
                elsewhere = elsewhere || other == content.rows[r];
            error = elsewhere ? where +
                                    "：服务器按它的主键排列各行，这一行不会在文件里的位置上；"
                                    "按主键列排好各行再导入"
                              : where + "：服务器存成了 " + shown(held, content.columns[c].bytes) +
                                    "，文件里是 " + shown(wanted, content.columns[c].bytes) +
                                    "（这一列存不下这个值）";
            // The connection is known to be alive here, since the read back succeeded.
            mysql_query(mysql, "ROLLBACK");
            return false;
        }
    }
    // Committed only after every cell of every row has matched.
    if (!run("COMMIT")) return rollBack();
    return true;
}

bool exportSheet(MYSQL* mysql, std::string_view table, const std::optional<fs::path>& pictures,
                 std::FILE* out, std::string& error) {
    const std::string statement = std::string(kSelectAllFrom) + quotedName(table);
    if (mysql_real_query(mysql, statement.data(), statement.size()) != 0) {
        error = mysql_error(mysql);
        return false;
    }
    // mysql_use_result streams rows from the server, so no other query may run on this connection
    // until they are all fetched. The unique_ptr frees the result on every return.
    std::unique_ptr<MYSQL_RES, void (*)(MYSQL_RES*)> result(mysql_use_result(mysql),
                                                            mysql_free_result);
    if (!result) {
        error = mysql_error(mysql);
        return false;
    }
    const std::vector<Column> columns = columnsOf(result.get());
    // The file starts with the byte order mark, which readSheet strips and then holds the file to
    // strict UTF-8.
    std::string buffer(kByteOrderMark);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) buffer += ',';
        appendCell(buffer, utf8(columns[c].name));
    }
    buffer += "\r\n";
    const auto flush = [&] {
        if (std::fwrite(buffer.data(), 1, buffer.size(), out) != buffer.size()) {
            error = "写不了标准输出";
            return false;
        }
        buffer.clear();
        return true;
    };
    std::string text;
    std::size_t r = 0;
    while (MYSQL_ROW row = mysql_fetch_row(result.get())) {
        ++r;
        const unsigned long* lengths = mysql_fetch_lengths(result.get());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) buffer += ',';
            const Column& column = columns[c];
            if (row[c] == nullptr) {
                buffer += kNullCell;
                continue;
            }
            const std::string_view value(row[c], lengths[c]);
            // A non-empty byte value with a folder becomes a file named
            // table-column-row.extension; the third row of a PNG column gets "-3.png" at the end.
            // An empty byte value falls through to the base64 branch.
            if (column.bytes && pictures && !value.empty()) {
                const std::string bytes(value);
                const std::string file = std::string(table) + "-" + column.name + "-" +
                                         std::to_string(r) + "." + extensionOf(bytes);
                // Truncation overwrites a file of the same name left by an earlier export.
                std::ofstream stream(*pictures / file, std::ios::binary | std::ios::trunc);
                stream.write(bytes.data(), std::streamsize(bytes.size()));
                if (!stream.flush()) {
                    error = "写不了 " + (*pictures / file).string();
                    return false;
                }
                appendCell(buffer, file);
            } else if (column.bytes) {
                buffer +=
                    toBase64(reinterpret_cast<const unsigned char*>(value.data()), value.size());
            } else if (!appendUtf8(text, value)) {
                error = "表的第 " + std::to_string(r) + " 行（文件第 " + std::to_string(r + 1) +
                        " 行）第 " + std::to_string(c + 1) + " 列（" + utf8(column.name) +
                        "）不是 GBK 文字，导出后无法原样导回";
                return false;
            } else {
                appendCell(buffer, text);
            }
        }
        buffer += "\r\n";
        // Output goes out in chunks of about 1 MiB instead of holding the whole table.
        if (buffer.size() >= (1 << 20) && !flush()) return false;
    }
    // mysql_fetch_row returns null both at the end and on a failure; the error number tells the
    // two apart.
    if (mysql_errno(mysql) != 0) {
        error = mysql_error(mysql);
        return false;
    }
    // Writes what remains: the last rows, or just the mark and header for an empty table.
    return flush();
}

std::string describe(const Finding& finding) {
    std::string where = "第 " + std::to_string(finding.line) + " 行";
    if (finding.column > 0) {
        where += "第 " + std::to_string(finding.column) + " 列";
        if (!finding.columnName.empty()) where += "（" + finding.columnName + "）";
    }
    return where + "：" + finding.what;
}

Sheet readSheet(std::string_view file, std::string_view table, const std::vector<Column>& columns,
                const std::optional<fs::path>& pictures, const PictureCheck& pictureCheck,
                const std::function<const std::vector<std::string>*(std::string_view)>& partsOf) {
    Sheet sheet;
    sheet.content.columns = columns;
    // Takes the column's name from the table when the cell number falls within its columns, and
    // leaves it empty otherwise.
    const auto fail = [&](std::size_t line, std::size_t column, std::string what) {
        sheet.errors.push_back({line, column,
                                column > 0 && column <= columns.size()
                                    ? utf8(columns[column - 1].name)
                                    : std::string(),
                                std::move(what)});
    };

    // The encoding: UTF-8 (with or without its byte order mark), else GBK.
    std::string text;
    // With the mark, the file must be valid UTF-8. Without it, valid UTF-8 is taken as it is, and
    // anything else is converted whole from GBK. A GBK file whose bytes happen to be valid UTF-8
    // is therefore read as UTF-8.
    const bool marked = file.starts_with(kByteOrderMark);
    if (marked) file.remove_prefix(kByteOrderMark.size());
    if (const std::optional<std::size_t> bad = firstNonUtf8(file)) {
        std::optional<std::string> converted = marked ? std::nullopt : gbkToUtf8(file);
        if (!converted) {
            // The first line that is neither.
            std::size_t offset = *bad;
            // A line that is GBK but not UTF-8 is passed over. The first line that is neither
            // gives the offset of its first bad byte. If no single line fails, the first non-UTF-8
            // byte of the file is reported.
            if (!marked) {
                for (std::size_t start = 0; start < file.size();) {
                    std::size_t end = file.find('\n', start);
                    end = end == std::string_view::npos ? file.size() : end;
                    const std::string_view line = file.substr(start, end - start);
                    if (firstNonUtf8(line) && !gbkToUtf8(line)) {
                        offset = start + *firstNonUtf8(line);
                        break;
                    }
                    start = end + 1;
                }
            }
            fail(lineAt(file, offset), cellAt(file, offset),
                 marked ? "文件以 UTF-8 的标记开头，这里的字节却不是 UTF-8"
                        : "这里的字节既不是 UTF-8 也不是 GBK：用 UTF-8 或 GBK 保存文件");
            // A failed encoding stops reading; nothing after it is checked.
            return sheet;
        }
        text = std::move(*converted);
    } else {
        text.assign(file);
    }

    // A CSV syntax error also stops reading, at its own line and cell.
    ParsedCsv parsed = parseCsv(text);
    if (parsed.error) {
        fail(parsed.error->line, parsed.error->column, parsed.error->what);
        return sheet;
    }
    if (parsed.records.empty()) {
        fail(1, 0, "文件是空的：第一行应是表 " + std::string(table) + " 的列名");
        return sheet;
    }

    // The header: the table's columns, in the table's order.
    const Record& header = parsed.records.front();
    std::string names;
    for (const Column& column : columns) names += (names.empty() ? "" : ",") + utf8(column.name);
    // Compared up to the longer of the two lists, with a missing side taken as empty, so an extra
    // or missing header cell is reported where it occurs. With columns a,b and header a,c, column
    // 2 is reported: found c, wanted b. Only the first mismatch is reported, and reading stops
    // there.
    for (std::size_t c = 0; c < std::max(header.cells.size(), columns.size()); ++c) {
        const std::string found = c < header.cells.size() ? header.cells[c].text : std::string();
        const std::string wanted = c < columns.size() ? utf8(columns[c].name) : std::string();
        if (found == wanted) continue;
        sheet.errors.push_back({header.line,
                                c + 1,
                                {},
                                "表头与表 " + std::string(table) + " 的列不符：这里是“" + found +
                                    "”，应是“" + wanted + "”（表 " + std::string(table) +
                                    " 的列依次是 " + names + "）"});
        return sheet;
    }

    const bool category = isCategoryTable(table);
    const bool preset = isPresetTable(table);
    // A record with the wrong number of cells is reported for the whole line and skipped. Reading
    // goes on, so one pass gathers every error.
    for (auto record = parsed.records.begin() + 1; record != parsed.records.end(); ++record) {
        if (record->cells.size() != columns.size()) {
            fail(record->line, 0,
                 "这一行有 " + std::to_string(record->cells.size()) + " 格，表 " +
                     std::string(table) + " 有 " + std::to_string(columns.size()) + " 列");
            continue;
        }
        Row row(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            const Cell& cell = record->cells[c];
            if (cell.isNull()) {
                // NULL is refused only in a NOT NULL column that is not auto-increment; there the
                // server numbers the row.
                if (column.notNull && !column.autoIncrement)
                    fail(record->line, c + 1, "这一列不能是 \\N（空值）");
                continue;
            }
            if (column.bytes) {
                std::string bytes;
                // With a folder, a non-empty cell names a file in it. An empty cell goes through
                // the base64 branch.
                if (pictures && !cell.text.empty()) {
                    if (!plainFileName(cell.text)) {
                        fail(record->line, c + 1,
                             "“" + cell.text + "”不是 " + pictures->string() + " 里的文件名");
                        continue;
                    }
                    std::ifstream stream(*pictures / cell.text, std::ios::binary);
                    if (!stream) {
                        fail(record->line, c + 1,
                             "读不了图片文件 " + (*pictures / cell.text).string());
                        continue;
                    }
                    // The file's bytes are read whole, exactly as stored.
                    bytes.assign(std::istreambuf_iterator<char>(stream), {});
                } else {
                    const std::optional<ByteSet> decoded = fromBase64(cell.text);
                    if (!decoded) {
                        fail(record->line, c + 1,
                             "不是 base64（导出时图片按 base64 写在格子里；要用图片文件时加 "
                             "--pictures 文件夹）");
                        continue;
                    }
                    bytes.assign(decoded->begin(), decoded->end());
                }
                // Only the case table's picture column goes through the picture check, and an
                // empty picture is not checked.
                if (table == kCaseTable && column.name == kPictureColumn && !bytes.empty()) {
                    if (const auto refused = pictureCheck(ByteSet(bytes.begin(), bytes.end()))) {
                        fail(record->line, c + 1, *refused);
                        continue;
                    }
                }
                row[c] = std::move(bytes);
                continue;
            }
            // Text cells are stored as GBK. A cell that does not convert is reported by its first
            // character that GBK lacks.
            std::optional<Text> gbk = utf8ToGbk(cell.text);
            if (!gbk) {
                fail(record->line, c + 1,
                     "“" + firstCharacterWithoutGbk(cell.text) +
                         "”在 GBK 里没有，目录存不下它：换成 GBK 有的字");
                continue;
            }
            // A price whose integer part is 0, such as "0.5", only warns, and the row is still
            // kept.
            if (category && column.name == kPriceColumn && runtime::toInteger(*gbk) == 0)
                sheet.warnings.push_back(
                    {record->line, c + 1, column.name,
                     "价格“" + cell.text + "”的整数部分是 0：窗口显示它，但总价不加它"});
            // In a preset table, a column named after a category table has each non-empty cell
            // looked up, by its priced name, in that table's parts. A null list from partsOf means
            // no list is known, and no warning is given.
            if (preset && !gbk->empty() && isCategoryTable(column.name)) {
                const std::vector<std::string>* parts = partsOf(column.name);
                const Text name = pricedName(*gbk, column.name);
                if (parts != nullptr &&
                    std::find(parts->begin(), parts->end(), name) == parts->end())
                    sheet.warnings.push_back({record->line, c + 1, column.name,
                                              "表 " + column.name + " 里没有“" + utf8(name) +
                                                  "”：窗口里这一项没有价格"});
            }
            row[c] = std::move(*gbk);
        }
        // The row is kept even when one of its cells failed, with that cell left NULL. lines stays
        // parallel to rows.
        sheet.content.rows.push_back(std::move(row));
        sheet.lines.push_back(record->line);
    }
    return sheet;
}

Changes compare(const TableContent& server, const Sheet& sheet) {
    Changes changes;
    const std::vector<Row>& before = server.rows;
    const std::vector<Row>& after = sheet.content.rows;
    const std::vector<Column>& columns = sheet.content.columns;

    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    // The tail is bounded by the sizes less head, so the trimmed head and tail never overlap.
    // Server A B C against file A C gives head 1, tail 1, n = 1, m = 0.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t n = before.size() - head - tail;
    const std::size_t m = after.size() - head - tail;

    // Pairs of (server row, file row) that stay, by the longest common run when it is affordable.
    std::vector<std::pair<std::size_t, std::size_t>> kept;
    // The longest common run is used only when both middles are non-empty, of different sizes, and
    // small enough: n times m at most 4,000,000, for a table of (n + 1) x (m + 1) counts.
    // Otherwise the middles pair up position by position. With n = m = 2, both rows are paired and
    // their differing cells listed.
    if (n > 0 && m > 0 && n != m && n * m <= 4'000'000) {
        std::vector<std::vector<std::uint32_t>> length(n + 1, std::vector<std::uint32_t>(m + 1));
        // length[i][j] holds the longest common run of the server rows from i and the file rows
        // from j, filled from the ends backward.
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                length[i][j] = before[head + i] == after[head + j]
                                   ? length[i + 1][j + 1] + 1
                                   : std::max(length[i + 1][j], length[i][j + 1]);
        // Equal rows are kept. Otherwise the walk steps on the side that keeps the longer run, and
        // on a tie it drops the server row first.
        for (std::size_t i = 0, j = 0; i < n && j < m;) {
            if (before[head + i] == after[head + j]) {
                kept.emplace_back(i, j);
                ++i;
                ++j;
            } else if (length[i + 1][j] >= length[i][j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    // The end pair (n, m) makes the loop below also handle the rows after the last kept pair.
    kept.emplace_back(n, m);

    // Positions in the table count from 1.
    const auto serverRow = [&](std::size_t i) { return std::to_string(i + 1); };
    std::size_t i = 0;
    std::size_t j = 0;
    for (const auto& [keptI, keptJ] : kept) {
        // Between two kept rows: rows side by side are changed cells, the rest added or removed.
        for (; i < keptI && j < keptJ; ++i, ++j) {
            const Row& old = before[head + i];
            const Row& now = after[head + j];
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (old[c] == now[c]) continue;
                ++changes.cells;
                changes.lines.push_back("改 第 " + std::to_string(sheet.lines[head + j]) + " 行 " +
                                        utf8(columns[c].name) + "：" +
                                        shown(old[c], columns[c].bytes) + " → " +
                                        shown(now[c], columns[c].bytes));
            }
        }
        // Server rows left over are removed, named by their place in the table.
        for (; i < keptI; ++i) {
            ++changes.removed;
            changes.lines.push_back("删 表中第 " + serverRow(head + i) + " 行：" +
                                    rowText(columns, before[head + i]));
        }
        // File rows left over are added, named by their line in the file.
        for (; j < keptJ; ++j) {
            ++changes.added;
            changes.lines.push_back("增 第 " + std::to_string(sheet.lines[head + j]) + " 行：" +
                                    rowText(columns, after[head + j]));
        }
        // Steps past the kept pair itself; after the end pair this only moves past n and m.
        ++i;
        ++j;
    }
    return changes;
}

}  // namespace catalogue::spreadsheet
