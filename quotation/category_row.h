// CategoryRow: one of the nine category rows of the quotation window, its category (table,
// caption, control names) with the four controls bound to it.
#pragma once

#include <string_view>

#include "catalogue/schema.h"
#include "quotation/combo_box.h"
#include "quotation/edit_box.h"
#include "quotation/super_button.h"
#include "quotation/transparent_label.h"
#include "quotation/window_context.h"

namespace quotation {

struct CategoryRow {
    const catalogue::Category& category;
    SuperButton& button;
    ComboBox& comboBox;
    EditBox& editBox;
    TransparentLabel& priceLabel;

    std::string_view table() const { return category.table; }
    // The key column: the part's name.
    static constexpr std::string_view key() { return catalogue::kNameColumn; }
};

CategoryRow categoryRow(const WindowContext& window, const catalogue::Category& category);

using catalogue::categoryOf;

}  // namespace quotation
