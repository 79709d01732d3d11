// Everything that depends on the nine edit boxes: the category captions, the graphics card's
// benchmark text, the prices, the case picture and the total.
#pragma once

#include "quotation/category_row.h"
#include "quotation/window_context.h"

namespace quotation {

void refreshQuotation(const WindowContext& window);

// The price of the part named in the row's edit box into its price label (empty when there is
// none). A name followed by the benchmark note "/鲁大师:score" is priced by the part before "/".
void priceOfOneCategory(const WindowContext& window, const CategoryRow& row);

// The graphics card as name + "/鲁大师" + score with its price. An edit box that already holds
// such a text is looked up by the part before "/鲁大师", so refreshing twice changes nothing.
void refreshGraphicsCard(const WindowContext& window);

}  // namespace quotation
