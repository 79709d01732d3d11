// The category rows' handlers: filling a row's part list from its category table, opening it,
// taking the pick with its price, the case picture, and the total over the nine price labels.
#pragma once

#include "quotation/category_row.h"
#include "quotation/window_context.h"

namespace quotation {

// The combo box's list becomes an empty entry (item value 0) and the table's distinct names
// (1, 2, 3 ...) in the server's order. An empty or unreadable table leaves the list as it was.
void fillPartList(const WindowContext& window, const CategoryRow& row);

// Fills the list and drops it down; the row ends showing its edit box, with the list still open
// over it until the user picks an entry or dismisses the list.
void showCategoryChoice(const WindowContext& window, const CategoryRow& row);

// The picked name into the edit box and its price into the price label, then the total. The
// empty entry hides both controls and empties the price; when the lookup fails the price label
// keeps its caption and the combo box stays shown.
void selectPart(const WindowContext& window, const CategoryRow& row);

// The picture of the case named in the case row's edit box; none when it has no picture.
void showCasePicture(const WindowContext& window);

// The sum of the leading integers of the nine price labels, into the total price label.
void updateTotalPrice(const WindowContext& window);

}  // namespace quotation
