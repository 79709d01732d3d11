// The quotation's nine category rows and four presets: the catalogue table each stands for, the
// texts the window shows for it (GBK), and the names of its controls in the window definition
// (UTF-8, as the definition gives them).
#pragma once

#include <array>
#include <string_view>

#include "runtime/text.h"

namespace quotation {

struct Category {
    std::string_view table;  // also the category's column in the preset tables
    runtime::Text caption;   // of the category button after a refresh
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
    runtime::Text label;    // kept while the preset is current
    runtime::Text caption;  // of the group box when the preset is chosen: label + "配置"
};

// txpzd 图形, bgpzd 办公, yxpzd 游戏, tjpzd 特价.
const std::array<Preset, 4>& presets();

// The category or preset of one of the program's own table names; any other name is a fault of
// the program and aborts it.
const Category& categoryOf(std::string_view table);
const Preset& presetOf(std::string_view table);

}  // namespace quotation
