/*
 * Builds the partdb catalogue for the fault tests as SQL full of awkward data. It holds quotes and
 * backslashes in names, bytes that are no valid GBK, and NULLs. It also has a 64 KB name, an
 * embedded zero byte, kManyParts memory rows and damaged case pictures. Every text goes in as a
 * hex literal, so its bytes reach the server unchanged whatever the client's character set. The
 * row functions sit outside the anonymous namespace so other files can use the same texts.
 * catalogueChecksums lets a test compare the tables before and after.
 */
#include "tests/faults/hostile_catalogue.h"

#include <cstdio>
#include <optional>

#include "tests/faults/hostile_pictures.h"
#include "tests/support/test_database.h"

namespace faults {
namespace {

using runtime::gbk;
using Cell = std::optional<Text>;  // none: NULL

constexpr std::string_view kDatabase = "partdb";

// Two uppercase hex digits per byte, high nibble first: the bytes 0x41 0x27 become "4127".
std::string hex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

// A GBK text literal of exactly these bytes (or NULL), whatever the client's character set.
std::string gbkLiteral(const Cell& cell) {
    if (!cell) return "NULL";
    if (cell->empty()) return "_gbk ''";
    // The _gbk introducer makes the server read the hex bytes as GBK text rather than binary: "A'"
    // becomes _gbk x'4127'.
    return "_gbk x'" + hex(*cell) + "'";
}

std::string bytesLiteral(const Cell& cell) {
    if (!cell) return "NULL";
    // Binary columns take the bare hex literal, with no character set.
    return cell->empty() ? "''" : "x'" + hex(*cell) + "'";
}

std::string insertRows(std::string_view table, const std::vector<std::vector<Cell>>& rows,
                       bool binary = false) {
    std::string sql;
    for (const auto& row : rows) {
        // The leading NULL fills the AUTO_INCREMENT id, so each row lists the columns after it in
        // table order; zb's {NULL, "7"} gives INSERT INTO zb VALUES (NULL, NULL, _gbk x'37');.
        sql += "INSERT INTO " + std::string(table) + " VALUES (NULL";
        for (const Cell& cell : row) sql += ", " + (binary ? bytesLiteral(cell) : gbkLiteral(cell));
        sql += ");\n";
    }
    return sql;
}

std::vector<std::vector<Cell>> cells(const std::vector<PricedName>& rows) {
    std::vector<std::vector<Cell>> out;
    for (const auto& [name, price] : rows)
        out.push_back({name.empty() ? Cell() : Cell(name), price.empty() ? Cell() : Cell(price)});
    return out;
}

// presetRows puts its texts in this order, from cpu at index 0 to dy at 8, and puts bz, when
// present, at 9.
constexpr std::string_view kPresetColumns =
    "dh TEXT, cpu MEDIUMTEXT, srq TEXT, zb TEXT, nc TEXT, "
    "xk TEXT, xsq TEXT, yp TEXT, jx TEXT, dy TEXT";

std::string presetTable(std::string_view table, bool withRemarks) {
    std::string sql = "CREATE TABLE " + std::string(table) +
                      " (id INT AUTO_INCREMENT PRIMARY KEY, " + std::string(kPresetColumns) +
                      (withRemarks ? ", bz MEDIUMTEXT" : "") + ");\n";
    for (const PresetRowTexts& row : presetRows(table)) {
        std::vector<Cell> values{row.dh};
        // Unlike cells(), an empty column text here stays an empty string, not NULL.
        for (const Text& column : row.columns) values.emplace_back(column);
        // The row of NULLs is told apart by its empty designation.
        if (row.dh.empty()) values.assign(values.size(), std::nullopt);
        sql += insertRows(table, {values});
    }
    return sql;
}

std::string categoryTables() {
    // srq's columns are VARBINARY and are written with bytesLiteral, so its invalid GBK sequences
    // are stored as given without character-set conversion. cpu.mc is MEDIUMTEXT, and longName is
    // 65,536 bytes, one more than TEXT holds.
    std::string sql =
        "CREATE TABLE cpu (id INT AUTO_INCREMENT PRIMARY KEY, mc MEDIUMTEXT, dj VARCHAR(40));\n"
        "CREATE TABLE srq (id INT AUTO_INCREMENT PRIMARY KEY, mc VARBINARY(64), dj "
        "VARBINARY(16));\n"
        "CREATE TABLE zb (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100), dj VARCHAR(40));\n"
        "CREATE TABLE nc (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(60), dj VARCHAR(20));\n"
        "CREATE TABLE xk (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100), dj VARCHAR(40),"
        " pf VARCHAR(40));\n"
        "CREATE TABLE xsq (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100), dj VARCHAR(40));\n"
        "CREATE TABLE yp (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100), dj VARCHAR(40));\n"
        "CREATE TABLE jx (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(60), dj VARCHAR(20),"
        " tp LONGBLOB);\n"
        "CREATE TABLE dy (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(100), dj VARCHAR(40));\n";
    sql += insertRows("cpu", cells(cpuRows()));
    sql += insertRows("srq", cells(srqRows()), true);
    sql += insertRows("zb", {{std::nullopt, std::nullopt},
                             {gbk(u8"正常主板"), Text("499")},
                             {std::nullopt, Text("7")}});
    // MariaDB's sequence table seq_1_to_N yields 1 to kManyParts; row 42 gets the name 内存条 000042
    // and the price 42, the same text as manyPartsName(42).
    sql += "INSERT INTO nc (mc, dj) SELECT CONCAT(" + gbkLiteral(gbk(u8"内存条 ")) +
           ", LPAD(seq, 6, '0')), seq FROM seq_1_to_" + std::to_string(kManyParts) + ";\n";
    for (const GraphicsCard& card : graphicsCards())
        sql += insertRows("xk", {{card.name, card.price.empty() ? Cell() : Cell(card.price),
                                  card.score.empty() ? Cell() : Cell(card.score)}});
    sql += insertRows("yp", {{gbk(u8"西数 1TB"), Text("299")},
                             {gbk(u8"西数 1TB/鲁大师:5"), Text("1")},
                             {backslashName(), Text("300")}});
    sql += insertRows("dy", {{gbk(u8"航嘉 500W"), Text("199")},
                             {std::nullopt, Text("5")},
                             {gbk(u8"长城's"), gbk(u8"１２")}});
    return sql;
}

void loadCases(std::string_view host) {
    // The case without a picture gets a NULL picture. Each hostile picture then goes in with its
    // own INSERT, its name converted to GBK and its bytes written as a binary literal.
    testsupport::runAdminSql(insertRows("jx", {{caseWithoutPicture(), Text("1"), std::nullopt}}),
                             kDatabase, host);
    for (const HostilePicture& picture : hostilePictures()) {
        const std::string sql =
            "INSERT INTO jx VALUES (NULL, " +
            gbkLiteral(gbk(reinterpret_cast<const char8_t*>(picture.name.c_str()))) + ", '1', " +
            bytesLiteral(Text(picture.bytes.begin(), picture.bytes.end())) + ")";
        testsupport::runAdminSql(sql, kDatabase, host);
    }
}

}  // namespace

Text longName() {
    Text name;
    // Each character is two GBK bytes, so the name is 65,536 bytes long.
    for (int i = 0; i < 32768; ++i) name += gbk(u8"龍");
    return name;
}
Text nameWithZeroByte() {
    // The zero byte needs std::string(1, '\0'); a string built from a "\0" literal would stop at
    // the zero and come out empty.
    return gbk(u8"零") + std::string(1, '\0') + gbk(u8"字节");
}
Text quotedName() {
    return gbk(u8"Tom's 酷睿 i5");
}
Text backslashName() {
    return gbk(u8"C:\\处理器\\");
}
Text fiveCName() {
    return gbk(u8"乗昞誠 i7");
}

std::vector<PricedName> cpuRows() {
    return {
        {quotedName(), "999"},
        {backslashName(), "888"},
        {fiveCName(), "777"},
        {longName(), "1234"},
        {nameWithZeroByte(), "55"},
        {"", ""},  // NULL, NULL
        {gbk(u8"i3 面议"), gbk(u8"面议")},
        {gbk(u8"i5 全角"), gbk(u8"１２９９")},
        {gbk(u8"i7 小数"), "1299.50"},
        {"x' OR '1'='1", "66"},
        {quotedName(), "999"},  // the same part twice
    };
}

std::vector<PricedName> srqRows() {
    return {
        {"\xFF\x41", "1"},          // FF is no lead byte
        {"\x80", "2"},              // nor is 80
        {"\x41\xA1", "3"},          // a lead byte with nothing after it
        {"\x81\x5C", "4"},          // 乗: valid, second byte "\"
        {"\x5C\x27", "6"},          // \'
        {gbk(u8"零"), "\xFF\xFE"},  // a price that is no text
    };
}

Text manyPartsName(int number) {
    char digits[8];
    // Eight bytes hold six digits and the terminator: 7 gives "000007".
    std::snprintf(digits, sizeof digits, "%06d", number);
    return gbk(u8"内存条 ") + digits;
}

std::vector<GraphicsCard> graphicsCards() {
    return {
        {"RTX'4060", "2399", gbk(u8"12万")},
        {"GTX 1650", "", ""},  // no price, no score
        {gbk(u8"显卡\\"), "1", "x'y"},
        {gbk(u8"全角分"), gbk(u8"１５００"), gbk(u8"１２３４５６")},
    };
}

Text caseWithoutPicture() {
    return gbk(u8"无图机箱");
}

std::vector<PresetRowTexts> presetRows(std::string_view table) {
    const auto texts = [](std::initializer_list<const char8_t*> values) {
        std::vector<Text> out;
        for (const char8_t* value : values) out.push_back(gbk(value));
        return out;
    };
    if (table == "bgpzd") {
        PresetRowTexts first{
            "A1",
            {quotedName(), "\x81\x5C", gbk(u8"正常主板"), manyPartsName(kManyParts), "RTX'4060",
             gbk(u8"不存在的显示器"), gbk(u8"西数 1TB/鲁大师:5"), gbk(u8"二十兆 bmp"),
             gbk(u8"长城's"), gbk(u8"备注 'quotes' \\ 和 誠")}};
        // An empty designation with ten empty texts; presetTable turns the whole row into NULLs.
        PresetRowTexts nulls{"", std::vector<Text>(10)};
        PresetRowTexts third{"A3",
                             {fiveCName() + gbk(u8"/鲁大师:12345"), gbk(u8"乗/鲁大师"), "",
                              manyPartsName(1), gbk(u8"GTX 1650/鲁大师:999"), "", backslashName(),
                              gbk(u8"千帧 gif"), nameWithZeroByte(), longName()}};
        return {first, nulls, third};
    }
    if (table == "txpzd") {
        // txpzd has no remarks column, so its rows carry nine texts, cpu through dy.
        return {{"T1", texts({u8"i7 小数", u8"乗", u8"正常主板", u8"内存条 000002", u8"全角分",
                              u8"", u8"西数 1TB", u8"无图机箱", u8"航嘉 500W"})},
                {"T2", texts({u8"i5 全角", u8"", u8"", u8"", u8"", u8"", u8"", u8"", u8""})}};
    }
    if (table == "yxpzd") {
        std::vector<PresetRowTexts> rows;
        int number = 0;
        for (const HostilePicture& picture : hostilePictures()) {
            // Rows P1, P2 and onward each name one hostile picture in column 7, which is jx,
            // matching the names loadCases puts into the jx table.
            PresetRowTexts row{"P" + std::to_string(++number), std::vector<Text>(10)};
            row.columns[7] = gbk(reinterpret_cast<const char8_t*>(picture.name.c_str()));
            rows.push_back(std::move(row));
        }
        return rows;
    }
    // Any other table name, tjpzd included, yields no rows, so that table is created empty.
    return {};  // tjpzd
}

void loadHostileCatalogue(std::string_view host) {
    testsupport::recreateDatabase(kDatabase, host);
    // All tables and their rows go in one script; the cases with pictures follow in separate
    // statements.
    std::string sql = categoryTables();
    sql += presetTable("bgpzd", true);
    sql += presetTable("txpzd", false);
    sql += presetTable("yxpzd", true);
    sql += presetTable("tjpzd", true);
    testsupport::runAdminSql(sql, kDatabase, host);
    loadCases(host);
}

std::vector<std::pair<std::string, std::string>> catalogueChecksums(std::string_view host) {
    std::vector<std::pair<std::string, std::string>> sums;
    // CHECKSUM TABLE returns one row per table with its name and checksum, kept as pairs in the
    // listed order.
    for (const auto& row : testsupport::adminQuery(
             "CHECKSUM TABLE cpu, srq, zb, nc, xk, xsq, yp, jx, dy, txpzd, bgpzd, yxpzd, tjpzd",
             kDatabase, host))
        sums.emplace_back(row.at(0), row.at(1));
    return sums;
}

}  // namespace faults
