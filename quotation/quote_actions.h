// QuoteActions: print the quote (Ctrl+P), save it as PDF (Ctrl+S) and copy it as text (Ctrl+C)
// from a window, by key or from the window's context menu, which a right click opens wherever
// no control takes the click for itself. The actions read the quote afresh each time and change
// nothing of the window; a file is written only when the user saves one.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "quotation/quote.h"

class QAction;
class QWidget;

namespace quotation {

// The sheet printer plugin that is installed beside the program.
QString programSheetPrinter();

class QuoteActions : public QObject {
    Q_OBJECT
  public:
    using QuoteSource = std::function<Quote()>;

    // Belongs to the window and adds its actions to it. Printing loads the sheet printer plugin
    // from that file (by default the one beside the program) when the user first prints.
    QuoteActions(QWidget& window, QuoteSource currentQuote, const QString& sheetPrinter = {});

    void print();
    void save();
    void copy();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addAction(const QString& text, const QKeySequence& keys, void (QuoteActions::*run)());

    QWidget& m_window;
    QuoteSource m_currentQuote;
    QString m_sheetPrinter;
    QList<QAction*> m_actions;
};

// 配置单-YYYYMMDD-HHMM.pdf for that time.
QString sheetFileName(const QDateTime& time);

// Writes the quote's sheet as PDF into the file, replacing it only once the whole document is
// written. The reason when it could not be written; an existing file then stays as it was.
std::optional<QString> saveSheet(const Quote& quote, const QString& path);

}  // namespace quotation
