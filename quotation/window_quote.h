// The quote that the quotation window shows now, read from its controls.
#pragma once

#include "quotation/quote.h"
#include "quotation/window_context.h"

namespace quotation {

// A row whose edit box is hidden (an emptied row) shows no name. The date and time are the
// clock strip's, to the minute.
Quote shownQuote(const WindowContext& window);

}  // namespace quotation
