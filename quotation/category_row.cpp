#include "quotation/category_row.h"

#include <algorithm>
#include <cstdlib>

namespace quotation {

CategoryRow categoryRow(const WindowContext& window, const catalogue::Category& category) {
    return {category, window.control<SuperButton>(category.button),
            window.control<ComboBox>(category.comboBox), window.control<EditBox>(category.editBox),
            window.control<TransparentLabel>(category.priceLabel)};
}

const catalogue::Category& categoryOf(std::string_view table) {
    const auto& rows = catalogue::categories();
    const auto found = std::ranges::find(rows, table, &catalogue::Category::table);
    if (found == rows.end()) std::abort();  // a table name of the program itself
    return *found;
}

}  // namespace quotation
