// SheetPrinter: prints a quote's pages on a printer the user picks in the print dialog.
//
// It lives in a plugin of its own (peizhi-print.so beside the program), so that Qt's print
// support is loaded when the user first prints instead of at every start: linking it cost about
// 1.7 M instructions of a start-up of 88 M.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QtPlugin>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace quotation {

class SheetPrinter {
  public:
    enum class Outcome { Cancelled, Printed, Refused };
    using PaintPages = std::function<bool(QPagedPaintDevice&)>;

    virtual ~SheetPrinter() = default;

    // Offers a printer with the page layout in the print dialog over the window; once the user
    // accepts, paint fills the pages (false when the printer refused them).
    virtual Outcome print(QWidget& window, const QPageLayout& layout, const QString& documentName,
                          const PaintPages& paint) = 0;
};

}  // namespace quotation

#define PeizhiSheetPrinter_iid "cn.peizhi.SheetPrinter/1"
Q_DECLARE_INTERFACE(quotation::SheetPrinter, PeizhiSheetPrinter_iid)
