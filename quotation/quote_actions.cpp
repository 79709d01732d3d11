/*
 * Attaches print, save-as-PDF and copy actions to a window, each taking a fresh Quote from the
 * source when it runs; the actions get window-wide shortcuts and also make up the context menu the
 * event filter pops up. Failures are reported in a warning box over the window.
 */
#include "quotation/quote_actions.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPluginLoader>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

#include "controls/gbk_text.h"
#include "controls/message_box.h"
#include "quotation/quote_sheet.h"
#include "quotation/sheet_printer.h"

namespace quotation {

namespace {

// The save dialog starts here; the home folder stands in when the documents location does not
// exist.
QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void reportFailure(QWidget& window, const QString& what, const QString& detail) {
    controls::messageBox(controls::toGbk(what + QStringLiteral("\n\n") + detail),
                         {.icon = QMessageBox::Warning}, controls::toGbk(QStringLiteral("配置单")),
                         &window);
}

}  // namespace

// The default plugin, next to the program, used when the actions were given an empty printer path.
QString programSheetPrinter() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/peizhi-print.so");
}

QuoteActions::QuoteActions(QWidget& window, QuoteSource currentQuote, const QString& sheetPrinter)
    : QObject(&window),
      m_window(window),
      m_currentQuote(std::move(currentQuote)),
      m_sheetPrinter(sheetPrinter) {
    addAction(QStringLiteral("打印配置单…"), QKeySequence(Qt::CTRL | Qt::Key_P),
              &QuoteActions::print);
    addAction(QStringLiteral("存为 PDF…"), QKeySequence(Qt::CTRL | Qt::Key_S), &QuoteActions::save);
    addAction(QStringLiteral("复制配置单"), QKeySequence(Qt::CTRL | Qt::Key_C),
              &QuoteActions::copy);
    // Filtering the window's events lets eventFilter answer its context-menu requests with these
    // actions.
    m_window.installEventFilter(this);
}

void QuoteActions::addAction(const QString& text, const QKeySequence& keys,
                             void (QuoteActions::*run)()) {
    auto* action = new QAction(text, this);
    action->setShortcut(keys);
    // The keys work anywhere in the window, not only while one particular widget has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    m_window.addAction(action);
    m_actions.append(action);
}

void QuoteActions::print() {
    const Quote quote = m_currentQuote();
    // Loaded once: the loader keeps the plugin after it goes.
    QPluginLoader loader(m_sheetPrinter.isEmpty() ? programSheetPrinter() : m_sheetPrinter);
    // A plugin that fails to load, or does not implement SheetPrinter, gives null, and printing
    // stops with the loader's error.
    auto* printer = qobject_cast<SheetPrinter*>(loader.instance());
    if (printer == nullptr) {
        reportFailure(m_window, QStringLiteral("配置单没有打印。"),
                      QStringLiteral("打印组件不能载入：") + loader.errorString());
        return;
    }
    const auto outcome =
        printer->print(m_window, sheetPageLayout(quote), controls::fromGbk(quote.caption),
                       [&](QPagedPaintDevice& device) { return paintSheet(device, quote); });
    // Only a refusal is reported; any other outcome ends without a message.
    if (outcome == SheetPrinter::Outcome::Refused)
        reportFailure(m_window, QStringLiteral("配置单没有打印。"),
                      QStringLiteral("打印机不能接受这份文档。"));
}

void QuoteActions::save() {
    const Quote quote = m_currentQuote();
    QFileDialog dialog(
        &m_window, QStringLiteral("保存配置单"),
        QDir(documentsFolder()).filePath(sheetFileName(QDateTime::currentDateTime())),
        QStringLiteral("PDF 文档 (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A cancelled dialog, or one that returns no file, saves nothing and reports nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    if (const auto failure = saveSheet(quote, path))
        reportFailure(m_window, QStringLiteral("配置单没有保存。"),
                      QDir::toNativeSeparators(path) + u'\n' + *failure);
}

void QuoteActions::copy() {
    QGuiApplication::clipboard()->setText(clipboardText(m_currentQuote()));
}

bool QuoteActions::eventFilter(QObject* watched, QEvent* event) {
    // Only the window's context-menu event is taken; returning true stops it there, and every
    // other event passes on.
    if (watched != &m_window || event->type() != QEvent::ContextMenu) return false;
    QMenu menu(&m_window);
    menu.addActions(m_actions);
    menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

// Minutes are the finest unit, so two saves in the same minute propose the same name.
QString sheetFileName(const QDateTime& time) {
    return QStringLiteral("配置单-") + time.toString(QStringLiteral("yyyyMMdd-HHmm")) +
           QStringLiteral(".pdf");
}

// Returns nothing on success, else the error text; without a successful commit QSaveFile discards
// its temporary file, so a short write leaves any earlier file at the path untouched.
std::optional<QString> saveSheet(const Quote& quote, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    const QByteArray pdf = sheetPdf(quote);
    if (file.write(pdf) != pdf.size() || !file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace quotation
