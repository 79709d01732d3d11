#include "quotation/category_row.h"

namespace quotation {

CategoryRow categoryRow(const WindowContext& window, const catalogue::Category& category) {
    return {category, window.control<SuperButton>(category.button),
            window.control<ComboBox>(category.comboBox), window.control<EditBox>(category.editBox),
            window.control<TransparentLabel>(category.priceLabel)};
}

}  // namespace quotation
