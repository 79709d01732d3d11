// CategoryRow: one of the nine category rows of the quotation window, its category (table,
// caption, control names) with the four controls bound to it.
#pragma once

#include <string_view>

#include "catalogue/schema.h"
#include "controls/combo_box.h"
#include "controls/edit_box.h"
#include "controls/super_button.h"
#include "controls/transparent_label.h"
#include "quotation/categories.h"
#include "quotation/window_context.h"

namespace quotation {

struct CategoryRow {
    const Category& category;
    controls::SuperButton& button;
    controls::ComboBox& comboBox;
    controls::EditBox& editBox;
    controls::TransparentLabel& priceLabel;

    std::string_view table() const { return category.table; }
    // The key column: the part's name.
    static constexpr std::string_view key() { return catalogue::kNameColumn; }
};

CategoryRow categoryRow(const WindowContext& window, const Category& category);

}  // namespace quotation
