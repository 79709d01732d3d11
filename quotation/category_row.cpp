/*
 * Binds a category to its four controls, found by name in the window. The row holds references, so
 * the category and the controls must outlive it.
 */
#include "quotation/category_row.h"

namespace quotation {

CategoryRow categoryRow(const WindowContext& window, const Category& category) {
    return {category, window.control<controls::SuperButton>(category.button),
            window.control<controls::ComboBox>(category.comboBox),
            window.control<controls::EditBox>(category.editBox),
            window.control<controls::TransparentLabel>(category.priceLabel)};
}

}  // namespace quotation
