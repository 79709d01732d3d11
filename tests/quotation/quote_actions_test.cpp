// Print, save and copy from a window: the keys, the dialogs, the clipboard and the context menu.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
        keepQtSettingsInTheBuildFolder();
        window_.resize(395, 300);
        label_ = new QLabel(QStringLiteral("标签"), &window_);
        label_->setGeometry(10, 10, 100, 20);
        edit_ = new QLineEdit(&window_);
        edit_->setGeometry(10, 40, 100, 20);
        new quotation::QuoteActions(window_, [this] { return quote_; });
        window_.show();
        QApplication::setActiveWindow(&window_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        QGuiApplication::clipboard()->clear();
    }

    void press(Qt::Key key) {
        QApplication::setActiveWindow(&window_);  // a dialog closed before may have taken it
        QTest::keyClick(&window_, key, Qt::ControlModifier);
    }

    // Through the window system, which turns the press into a context menu request.
    void rightClick(QPoint at) {
        QTest::mouseClick(window_.windowHandle(), Qt::RightButton, {}, at);
    }

    QWidget window_;
    QLabel* label_ = nullptr;
    QLineEdit* edit_ = nullptr;
    quotation::Quote quote_ = knownQuote();
    QTemporaryDir folder_;
};

TEST_F(QuoteActionsTest, CtrlCCopiesTheQuoteShownNowAsUnicodeText) {
    press(Qt::Key_C);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasText());
    EXPECT_EQ(copied->text(), quotation::clipboardText(quote_));
    EXPECT_TRUE(copied->text().contains(QStringLiteral("英特尔 酷睿 i5-12400F 盒装\t749")));

    quote_.rows[0].name = gbk(u8"AMD 锐龙5 7500F");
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
        qputenv("HOME", fakeHome.path().toUtf8());
        const QString offeredFolder =
            c.documentsFolder ? fakeHome.filePath(QStringLiteral("Documents")) : fakeHome.path();
        if (c.documentsFolder) QDir(fakeHome.path()).mkdir(QStringLiteral("Documents"));
        const QString saved =
            folder_.filePath(QStringLiteral("quote-%1.pdf").arg(c.documentsFolder));

        const QDateTime before = QDateTime::currentDateTime();
        QString offered;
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
    EXPECT_EQ(quotation::sheetFileName(QDateTime(QDate(2026, 1, 2), QTime(9, 5, 59))),
              QStringLiteral("配置单-20260102-0905.pdf"));
}

TEST_F(QuoteActionsTest, CtrlPPrintsTheSameSheetThroughThePrintDialog) {
    const QString printed = folder_.filePath(QStringLiteral("printed.pdf"));
    const bool answered = answerWhile<QPrintDialog>(
        [&] { press(Qt::Key_P); },
        [&](QPrintDialog& dialog) {
            auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            file->setText(printed);
            static_cast<QDialog&>(dialog).accept();
        });
    ASSERT_TRUE(answered);
    const QString text = pdfText(printed).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("英特尔 酷睿 i5-12400F 盒装 749")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("合计 4651")));
}

TEST_F(QuoteActionsTest, ARightClickWhereNoControlTakesItOpensTheMenuOfTheThreeActions) {
    struct Case {
        const char* what;
        QWidget* target;
        QPoint at;
        bool ours;
    };
    const Case cases[] = {
        {"the window itself", &window_, QPoint(300, 200), true},
        {"a label, which has no menu of its own", label_, QPoint(5, 5), true},
        {"a text field, which keeps its own menu", edit_, QPoint(5, 5), false},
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
        const bool ran = answerWhile<QMenu>([&] { rightClick(c.target->mapTo(&window_, c.at)); },
                                            read, QApplication::activePopupWidget);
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
                           menu.actions().at(2)->trigger();
                           menu.close();
                       },
                       QApplication::activePopupWidget);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), quotation::clipboardText(quote_));
}

}  // namespace
}  // namespace quotationtest
