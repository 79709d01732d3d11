// The plugin behind SheetPrinter: Qt's printer and print dialog.
#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

#include "quotation/sheet_printer.h"

namespace quotation {

// Qt's plugin loader makes this class from the plugin file; Q_INTERFACES lets the loaded instance
// be cast to SheetPrinter.
class DialogSheetPrinter : public QObject, public SheetPrinter {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PeizhiSheetPrinter_iid)
    Q_INTERFACES(quotation::SheetPrinter)

  public:
    Outcome print(QWidget& window, const QPageLayout& layout, const QString& documentName,
                  const PaintPages& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(layout);
        printer.setDocName(documentName);
        QPrintDialog dialog(&printer, &window);
        // A cancelled dialog returns Cancelled without calling paint.
        if (dialog.exec() != QDialog::Accepted) return Outcome::Cancelled;
        // When paint answers false, the outcome is Refused.
        return paint(printer) ? Outcome::Printed : Outcome::Refused;
    }
};

}  // namespace quotation

#include "sheet_printer_plugin.moc"
