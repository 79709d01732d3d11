// Quote: what the quotation window shows of one configuration, as plain data, for the sheet the
// customer takes home. Texts are GBK as the window shows them.
#pragma once

#include <QImage>
#include <array>

#include "runtime/text.h"

namespace quotation {

struct QuoteRow {
    runtime::Text category;  // the category button's caption
    runtime::Text name;      // the part's name as shown; empty for an emptied row
    runtime::Text price;     // the price label's caption
};

struct Quote {
    runtime::Text shopLine;        // the window's footer
    runtime::Text dateTime;        // as the clock strip reads
    runtime::Text caption;         // the configuration's caption
    std::array<QuoteRow, 9> rows;  // from top to bottom as the window shows them
    runtime::Text total;
    runtime::Text remarks;
    QImage casePicture;  // null when no case picture is shown
};

}  // namespace quotation
