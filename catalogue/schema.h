// The catalogue in one place: the nine category tables with the controls of their rows, the four
// preset tables, the column names, and every statement the program sends, as the reading
// sequences that the window's handlers call.
//
// Texts shown by the program (captions, labels) are GBK. Control object names are UTF-8, as the
// window definitions give them.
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

struct Category {
    std::string_view table;  // also the category's column in the preset tables
    Text caption;            // of the category button after a refresh (GBK)
    std::string_view button;
    std::string_view comboBox;
    std::string_view editBox;
    std::string_view priceLabel;
};

// cpu, srq, zb, nc, xk, xsq, yp, jx, dy: the rows of the window from top to bottom.
const std::array<Category, 9>& categories();

struct Preset {
    std::string_view table;
    std::string_view button;
    Text label;    // kept while the preset is current (GBK)
    Text caption;  // of the group box when the preset is chosen: label + "配置" (GBK)
};

// txpzd 图形, bgpzd 办公, yxpzd 游戏, tjpzd 特价.
const std::array<Preset, 4>& presets();

// The category or preset of one of the program's own table names; any other name is a fault of
// the program and aborts it.
const Category& categoryOf(std::string_view table);
const Preset& presetOf(std::string_view table);

// The columns of a preset row after dh, in the order they are read and shown.
inline constexpr std::array<std::string_view, 10> kPresetColumns = {
    "cpu", "srq", "zb", "nc", "xk", "xsq", "yp", "jx", "dy", kRemarksColumn};

// "SET NAMES 'gbk'", "SELECT * FROM " + table, then the column of each of its records as text, in
// the server's order (a record whose read fails repeats the value before it). Empty when the
// table has no records or the statement failed.
std::vector<Text> listColumn(SessionHandle session, std::string_view table,
                             std::string_view column);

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

struct PriceLookup {
    bool statementOk = false;  // false: the statement failed (no record set)
    Text price;                // dj of the first row with that name; empty when there is none
};

// select <key>,dj from <table> where <key>='<name>' order by <key> ASC
PriceLookup lookUpPrice(SessionHandle session, std::string_view table, std::string_view key,
                        std::string_view name);

struct GraphicsCardLookup {
    Text name;   // mc
    Text score;  // pf
    Text price;  // dj
};

// select mc,pf,dj from xk where mc='<name>' order by mc ASC; empty texts when nothing is found.
GraphicsCardLookup lookUpGraphicsCard(SessionHandle session, std::string_view name);

// select tp from jx where mc='<name>' order by mc ASC; empty when nothing is found.
ByteSet lookUpCasePicture(SessionHandle session, std::string_view name);

}  // namespace catalogue
