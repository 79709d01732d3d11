/*
 * Holds the quotation's category and preset tables as function-local statics, built once on first
 * use, so the references handed out stay valid for the whole run. Looks up a row by its table
 * name.
 */
#include "quotation/categories.h"

#include <algorithm>
#include <cstdlib>

namespace quotation {

using runtime::gbk;

const std::array<Category, 9>& categories() {
    static const std::array<Category, 9> rows = {{
        {"cpu", gbk(u8"处理器"), "按钮处理器", "组合框cpu", "编辑框cpu", "标签cpu价格"},
        {"srq", gbk(u8"散热器"), "按钮散热器", "组合框散热器", "编辑框散热器", "标签散热器价格"},
        {"zb", gbk(u8"主  板"), "按钮主板", "组合框主板", "编辑框主板", "标签主板价格"},
        {"nc", gbk(u8"内  存"), "按钮内存", "组合框内存", "编辑框内存", "标签内存价格"},
        {"xk", gbk(u8"显  卡"), "按钮显卡", "组合框显卡", "编辑框显卡", "标签显卡价格"},
        {"xsq", gbk(u8"显示器"), "按钮显示器", "组合框显示器", "编辑框显示器", "标签显示器价格"},
        {"yp", gbk(u8"硬  盘"), "按钮硬盘", "组合框硬盘", "编辑框硬盘", "标签硬盘价格"},
        {"jx", gbk(u8"机  箱"), "按钮机箱", "组合框机箱", "编辑框机箱", "标签机箱价格"},
        {"dy", gbk(u8"电  源"), "按钮电源", "组合框电源", "编辑框电源", "标签电源价格"},
    }};
    return rows;
}

const std::array<Preset, 4>& presets() {
    static const std::array<Preset, 4> tables = {{
        {"txpzd", "按钮图形", gbk(u8"图形"), gbk(u8"图形配置")},
        {"bgpzd", "按钮办公", gbk(u8"办公"), gbk(u8"办公配置")},
        {"yxpzd", "按钮游戏", gbk(u8"游戏"), gbk(u8"游戏配置")},
        {"tjpzd", "按钮特价", gbk(u8"特价"), gbk(u8"特价配置")},
    }};
    return tables;
}

namespace {

template <class Table>
const auto& byTable(const Table& rows, std::string_view table) {
    // Projects each row onto its table member and returns the first row whose table equals the
    // name; the table names within each array are distinct, so at most one row matches.
    const auto found = std::ranges::find(rows, table, &Table::value_type::table);
    // An unknown name stops the program instead of yielding a reference to nothing.
    if (found == rows.end()) std::abort();
    return *found;
}

}  // namespace

const Category& categoryOf(std::string_view table) {
    return byTable(categories(), table);
}

const Preset& presetOf(std::string_view table) {
    return byTable(presets(), table);
}

}  // namespace quotation
