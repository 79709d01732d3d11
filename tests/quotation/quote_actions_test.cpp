// Print, save and copy from a window: the keys, the dialogs, the clipboard and the context menu.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>

#include "quotation/quote_actions.h"
#include "quotation/quote_sheet.h"
#include "quote_sheet_fixtures.h"

namespace quotationtest {
namespace {

class QuoteActionsTest : public testing::Test {
  protected:
    void SetUp() override {
        // This must run before any file dialog opens in this process.
        keepQtSettingsInTheBuildFolder();
        m_window.resize(395, 300);
        m_label = new QLabel(QStringLiteral("标签"), &m_window);
        m_label->setGeometry(10, 10, 100, 20);
        m_edit = new QLineEdit(&m_window);
        m_edit->setGeometry(10, 40, 100, 20);
        // The getter lambda reads m_quote each time it is called, so a change to m_quote after
        // SetUp shows in the next action. The third argument names the print plugin to load.
        new quotation::QuoteActions(
            m_window, [this] { return m_quote; }, QStringLiteral(PEIZHI_SHEET_PRINTER));
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        // Key clicks reach the actions' shortcuts only through the active window, so the test
        // waits until activation has really happened.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // Emptying the clipboard keeps text left by an earlier test from satisfying the copy
        // checks.
        QGuiApplication::clipboard()->clear();
    }

    void press(Qt::Key key) {
        QApplication::setActiveWindow(&m_window);  // a dialog closed before may have taken it
        QTest::keyClick(&m_window, key, Qt::ControlModifier);
    }

    // Through the window system, which turns the press into a context menu request.
    void rightClick(QPoint at) {
        QTest::mouseClick(m_window.windowHandle(), Qt::RightButton, {}, at);
    }

    QWidget m_window;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    // Each test starts from its own copy of the known quote, so changes made in one test never
    // reach another.
    quotation::Quote m_quote = knownQuote();
    QTemporaryDir m_folder;
};

TEST_F(QuoteActionsTest, CtrlCCopiesTheQuoteShownNowAsUnicodeText) {
    press(Qt::Key_C);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasText());
    EXPECT_EQ(copied->text(), quotation::clipboardText(m_quote));
    EXPECT_TRUE(copied->text().contains(QStringLiteral("英特尔 酷睿 i5-12400F 盒装\t749")));

    // The name is changed between two copies; the second Ctrl+C must show the new name, which
    // proves the quote is fetched at each press rather than kept from setup.
    m_quote.rows[0].name = gbk(u8"AMD 锐龙5 7500F");
    press(Qt::Key_C);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("处理器\tAMD 锐龙5 7500F\t749\n")));
}

TEST_F(QuoteActionsTest, CtrlSOffersADatedNameInTheDocumentsFolderAndSavesThePdfChosen) {
    struct Case {
        const char* what;
        bool documentsFolder;
    };
    // With no folders of the user's own configured, the documents folder is $HOME/Documents.
    const QByteArray home = qgetenv("HOME");
    for (const Case c : {Case{"with a documents folder", true}, Case{"without one", false}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir fakeHome;
        // Each case points HOME at a fresh, empty folder; the offered folder is Documents only
        // when that subfolder exists, and HOME itself otherwise.
        qputenv("HOME", fakeHome.path().toUtf8());
        const QString offeredFolder =
            c.documentsFolder ? fakeHome.filePath(QStringLiteral("Documents")) : fakeHome.path();
        if (c.documentsFolder) QDir(fakeHome.path()).mkdir(QStringLiteral("Documents"));
        const QString saved =
            m_folder.filePath(QStringLiteral("quote-%1.pdf").arg(c.documentsFolder));

        // The offered name is dated to the minute, and the minute may turn while the dialog is
        // open, so the name computed from either the time before or the time after is accepted.
        const QDateTime before = QDateTime::currentDateTime();
        QString offered;
        // answerWhile polls every 10 ms while press runs, and the dialog's modal loop keeps that
        // timer firing, so the answer runs inside the open dialog.
        const bool answered = answerWhile<QFileDialog>([&] { press(Qt::Key_S); },
                                                       [&](QFileDialog& dialog) {
                                                           offered =
                                                               dialog.selectedFiles().value(0);
                                                           dialog.selectFile(saved);
                                                           static_cast<QDialog&>(dialog).accept();
                                                       });
        const QDateTime after = QDateTime::currentDateTime();
        ASSERT_TRUE(answered);
        EXPECT_TRUE(offered == QDir(offeredFolder).filePath(quotation::sheetFileName(before)) ||
                    offered == QDir(offeredFolder).filePath(quotation::sheetFileName(after)))
            << offered.toStdString();
        EXPECT_TRUE(pdfText(saved).simplified().contains(QStringLiteral("办公配置A款·商务")));
    }
    qputenv("HOME", home);
    // A worked date: 2 January 2026 at 09:05:59 gives 20260102-0905; the seconds are dropped from
    // the name.
    EXPECT_EQ(quotation::sheetFileName(QDateTime(QDate(2026, 1, 2), QTime(9, 5, 59))),
              QStringLiteral("配置单-20260102-0905.pdf"));
}

TEST_F(QuoteActionsTest, CtrlPPrintsTheSameSheetThroughThePrintDialog) {
    const QString printed = m_folder.filePath(QStringLiteral("printed.pdf"));
    const bool answered = answerWhile<QPrintDialog>(
        [&] { press(Qt::Key_P); },
        [&](QPrintDialog& dialog) {
            // Writing a path into the dialog's child line edit named filename sends the print to a
            // PDF file that pdftotext can then read back.
            auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            file->setText(printed);
            static_cast<QDialog&>(dialog).accept();
        });
    ASSERT_TRUE(answered);
    const QString text = pdfText(printed).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("英特尔 酷睿 i5-12400F 盒装 749")))
        << text.toStdString();
    // 4651 is the sum of the nine prices: 749 + 89 + 699 + 269 + 449 + 349 + 249 + 1199 + 599.
    EXPECT_TRUE(text.contains(QStringLiteral("合计 4651")));
}

TEST_F(QuoteActionsTest, WithoutItsPrintPluginCtrlPSaysSoAndPrintsNothing) {
    QWidget window;
    window.resize(200, 100);
    // The plugin path points into the empty temporary folder, where no such file exists, so
    // loading the plugin fails.
    new quotation::QuoteActions(
        window, [this] { return m_quote; }, m_folder.filePath(QStringLiteral("peizhi-print.so")));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QString said;
    const bool answered =
        answerWhile<QMessageBox>([&] { QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier); },
                                 [&](QMessageBox& box) {
                                     said = box.text();
                                     box.button(QMessageBox::Ok)->click();
                                 });
    ASSERT_TRUE(answered);
    EXPECT_TRUE(said.startsWith(QStringLiteral("配置单没有打印。\n\n打印组件不能载入：")))
        << said.toStdString();
    // The folder must still be empty: no printout and no other file was written.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(QuoteActionsTest, ARightClickWhereNoControlTakesItOpensTheMenuOfTheThreeActions) {
    struct Case {
        const char* what;
        QWidget* target;
        QPoint at;
        bool ours;
    };
    // A right click on the window or on a label reaches the window and shows the three actions; a
    // line edit answers with its own menu instead.
    const Case cases[] = {
        {"the window itself", &m_window, QPoint(300, 200), true},
        {"a label, which has no menu of its own", m_label, QPoint(5, 5), true},
        {"a text field, which keeps its own menu", m_edit, QPoint(5, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList entries;
        auto read = [&](QMenu& menu) {
            for (const QAction* action : menu.actions())
                entries << action->text() + u'|' + action->shortcut().toString();
            menu.close();
        };
        // Ours runs its own loop; a text field's menu pops up and returns at once.
        const bool ran = answerWhile<QMenu>([&] { rightClick(c.target->mapTo(&m_window, c.at)); },
                                            read, QApplication::activePopupWidget);
        // When the click returned before the poll caught the menu, the menu is read from the popup
        // that is still open.
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()); !ran && popup)
            read(*popup);
        ASSERT_FALSE(entries.isEmpty()) << "no menu";
        const QStringList ours = {QStringLiteral("打印配置单…|Ctrl+P"),
                                  QStringLiteral("存为 PDF…|Ctrl+S"),
                                  QStringLiteral("复制配置单|Ctrl+C")};
        if (c.ours)
            EXPECT_EQ(entries, ours);
        else
            EXPECT_NE(entries, ours);
    }

    answerWhile<QMenu>([&] { rightClick(QPoint(300, 200)); },
                       [&](QMenu& menu) {
                           // Entry 2 is the copy entry, third in the menu's order; triggering it
                           // must fill the clipboard exactly as Ctrl+C does.
                           menu.actions().at(2)->trigger();
                           menu.close();
                       },
                       QApplication::activePopupWidget);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), quotation::clipboardText(m_quote));
}

}  // namespace
}  // namespace quotationtest
