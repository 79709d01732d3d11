// The catalogue in one place: the nine category tables, the four preset tables, the column names,
// and every statement the program sends, as the reading sequences that the quotation calls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/session.h"

namespace catalogue {

// Columns of the category tables.
inline constexpr std::string_view kNameColumn = "mc";  // the key
inline constexpr std::string_view kPriceColumn = "dj";
inline constexpr std::string_view kScoreColumn = "pf";    // graphics cards only
inline constexpr std::string_view kPictureColumn = "tp";  // cases only

// Columns of the preset tables besides one per category.
inline constexpr std::string_view kDesignationColumn = "dh";
inline constexpr std::string_view kRemarksColumn = "bz";

inline constexpr std::string_view kGraphicsCardTable = "xk";
inline constexpr std::string_view kCaseTable = "jx";

inline constexpr std::string_view kSetNames = "SET NAMES 'gbk'";
inline constexpr std::string_view kSelectAllFrom = "SELECT * FROM ";

// cpu, srq, zb, nc, xk, xsq, yp, jx, dy: the category tables, each also a column of the preset
// tables, in the order the preset tables hold them.
inline constexpr std::array<std::string_view, 9> kCategoryTables = {"cpu", "srq", "zb", "nc", "xk",
                                                                    "xsq", "yp",  "jx", "dy"};

// txpzd, bgpzd, yxpzd, tjpzd: the preset tables.
inline constexpr std::array<std::string_view, 4> kPresetTables = {"txpzd", "bgpzd", "yxpzd",
                                                                  "tjpzd"};

// The columns of a preset row after dh, in the order they are read and shown.
inline constexpr std::array<std::string_view, 10> kPresetColumns = {
    "cpu", "srq", "zb", "nc", "xk", "xsq", "yp", "jx", "dy", kRemarksColumn};

// "SET NAMES 'gbk'", "SELECT * FROM " + table, then the column of each of its records as text, in
// the server's order (a record whose read fails repeats the value before it). Empty when the
// table has no records or the statement failed.
std::vector<Text> listColumn(SessionHandle session, std::string_view table,
                             std::string_view column);

// "SET NAMES 'gbk'" and "SELECT * FROM " + table sent ahead (see SentStatement); their answers
// are read by the reading that is given the listing.
struct SentListing {
    SentStatement setNames;
    SentStatement selectAll;
};
SentListing sendListing(SessionHandle session, std::string_view table);

// How a listing compares with the list it was read into.
enum class Listing {
    none,     // no records, or the statement failed: the list is as it was
    same,     // the list held the listing already
    changed,  // the list now holds the listing
};

// The listing of listColumn, read into `values` in place: a value that is already there is left
// alone and one that differs overwrites the text in its place, so that reading a table again
// that has not changed copies and allocates nothing.
Listing listColumnInto(SessionHandle session, std::string_view table, std::string_view column,
                       std::vector<Text>& values);
Listing listColumnInto(SentListing listing, std::string_view column, std::vector<Text>& values);

struct PresetRow {
    Text designation;                                 // dh
    std::array<Text, kPresetColumns.size()> columns;  // cpu .. dy, bz as in kPresetColumns
};

struct PresetReading {
    std::int32_t count = 0;        // the record count as the window keeps it (low 32 bits)
    std::optional<PresetRow> row;  // when count is not 0
};

// "SET NAMES 'gbk'", "SELECT * FROM " + table and the first row. The ten columns after dh are read
// through one variable, so a column that cannot be read repeats the column before it.
PresetReading loadPresetRow(SessionHandle session, std::string_view table);

// The same for the row at the 0-based position; a position with no row gives the first row.
PresetReading browsePresetRow(SessionHandle session, std::string_view table, std::int64_t position);

// The same for a listing sent ahead.
PresetReading loadPresetRow(SentListing listing);
PresetReading browsePresetRow(SentListing listing, std::int64_t position);

struct PriceLookup {
    bool statementOk = false;  // false: the statement failed (no record set)
    Text price;                // dj of the first row with that name; empty when there is none
};

// select <key>,dj from <table> where <key>='<name>' order by <key> ASC
PriceLookup lookUpPrice(SessionHandle session, std::string_view table, std::string_view key,
                        std::string_view name);

// The lookups sent ahead, and their answers read.
struct SentPriceLookup {
    SentStatement statement;
};
SentPriceLookup sendPriceLookup(SessionHandle session, std::string_view table, std::string_view key,
                                std::string_view name);
PriceLookup readPriceLookup(SentPriceLookup lookup);

struct GraphicsCardLookup {
    Text name;   // mc
    Text score;  // pf
    Text price;  // dj
};

// select mc,pf,dj from xk where mc='<name>' order by mc ASC; empty texts when nothing is found.
GraphicsCardLookup lookUpGraphicsCard(SessionHandle session, std::string_view name);
struct SentGraphicsCardLookup {
    SentStatement statement;
};
SentGraphicsCardLookup sendGraphicsCardLookup(SessionHandle session, std::string_view name);
GraphicsCardLookup readGraphicsCardLookup(SentGraphicsCardLookup lookup);

// select tp from jx where mc='<name>' order by mc ASC; empty when nothing is found.
ByteSet lookUpCasePicture(SessionHandle session, std::string_view name);
struct SentCasePictureLookup {
    SentStatement statement;
};
SentCasePictureLookup sendCasePictureLookup(SessionHandle session, std::string_view name);
ByteSet readCasePictureLookup(SentCasePictureLookup lookup);

}  // namespace catalogue
