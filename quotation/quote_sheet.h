// The quote as the customer takes it home: the text copied to the clipboard, and the sheet that
// is printed or saved as PDF. Printing and saving paint through the same routine.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include "quotation/quote.h"

class QPagedPaintDevice;

namespace quotation {

// One line per row (category, name and price separated by tabs), then the total under the
// prices and the remarks, each line ending in a line feed. Tabs and line breaks inside a text
// become blanks, so that a spreadsheet takes every row as one row of three cells.
QString clipboardText(const Quote& quote);

// Portrait A5 when the whole sheet fits on it, else A4, with the sheet's margins.
QPageLayout sheetPageLayout(const Quote& quote);

// Paints the sheet on the device's page, laid out for its paintable area. A name takes at most
// three lines and the remarks what is left of the page; what does not fit ends in "…". False
// when the device cannot be painted on.
bool paintSheet(QPagedPaintDevice& device, const Quote& quote);

// The sheet as a PDF document of one page.
QByteArray sheetPdf(const Quote& quote);

}  // namespace quotation
