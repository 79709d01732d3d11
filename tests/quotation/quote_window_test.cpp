// The quote of the real quotation window: what it reads from the controls, Ctrl+C on the window,
// a save that fails, and the window's own keys beside the new ones.
#include <unistd.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "picture_fixtures.h"
#include "quotation/quote_sheet.h"
#include "quotation_window_fixture.h"
#include "quote_sheet_fixtures.h"

namespace quotationtest {
namespace {

class WindowQuote : public QuotationWindowTest {
  protected:
    void SetUp() override {
        keepQtSettingsInTheBuildFolder();
        // The settings folder is redirected before the base SetUp, so it is already in place
        // before any dialog opens.
        QuotationWindowTest::SetUp();
        // The cpu table gets a second part, and the jx row carries an encoded PNG as a hex
        // literal. The bgpzd row names one part for each table, plus the remarks text.
        fill(
            "INSERT INTO cpu VALUES ('i5-12400F', '749'), ('i7', '1999');"
            "INSERT INTO srq VALUES ('玄冰400', '89');"
            "INSERT INTO zb VALUES ('B760M', '699');"
            "INSERT INTO nc VALUES ('16GB', '269');"
            "INSERT INTO xk VALUES ('RTX 3050', '1199', '215000');"
            "INSERT INTO xsq VALUES ('SE2425H', '599');"
            "INSERT INTO yp VALUES ('SN770', '449');"
            "INSERT INTO dy VALUES ('K650', '349');"
            "INSERT INTO jx VALUES ('GX760', '249', " +
            hexLiteral(fixtures::encodeWithQt(fixtures::sampleImage(), "PNG")) +
            ");"
            "INSERT INTO bgpzd VALUES ('A1', 'i5-12400F', '玄冰400', 'B760M', '16GB', 'RTX 3050',"
            "  'SE2425H', 'SN770', 'GX760', 'K650', '双屏办公');");
        // The window reads this fixed time, since systemClock stays false.
        clockTime = *runtime::makeDateTime(2026, 1, 2, 9, 5, 3);
        openWindow();
        // The minute label showing 05 means the window has read the fixed clock before any test
        // starts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return caption("标签时间分") == "05"; }, 5000));
    }

    quotation::Quote shown() { return shownQuote(); }
    QWidget& window() { return *m_window; }
    // The window active again first: a list, dialog or message box closed before may have had it.
    void press(Qt::Key key) {
        QApplication::setActiveWindow(&window());
        QTest::keyClick(&window(), key, Qt::ControlModifier);
    }
};

// Each row is flattened to "category|name|price" so that whole rows can be compared as strings.
std::vector<std::string> rowsOf(const quotation::Quote& quote) {
    std::vector<std::string> rows;
    for (const quotation::QuoteRow& row : quote.rows)
        rows.push_back(utf8(row.category) + "|" + utf8(row.name) + "|" + utf8(row.price));
    return rows;
}

TEST_F(WindowQuote, ReadsTheRowsInTheWindowsOrderAndAnEmptiedRowAsEmpty) {
    quotation::Quote quote = shown();
    EXPECT_EQ(utf8(quote.shopLine), "XX市XXXX科技");
    EXPECT_EQ(utf8(quote.dateTime), "2026年01月02日 09:05");
    EXPECT_EQ(utf8(quote.caption), "办公配置A1");
    EXPECT_EQ(rowsOf(quote),
              (std::vector<std::string>{
                  "处理器|i5-12400F|749", "散热器|玄冰400|89", "主  板|B760M|699",
                  "内  存|16GB|269", "硬  盘|SN770|449", "电  源|K650|349", "机  箱|GX760|249",
                  "显  卡|RTX 3050/鲁大师215000|1199", "显示器|SE2425H|599"}));
    EXPECT_EQ(utf8(quote.total), "4651");
    EXPECT_EQ(utf8(quote.remarks), "双屏办公");
    EXPECT_EQ(quote.casePicture.size(), fixtures::sampleImage().size());

    click("按钮内存");
    pickEntry("组合框内存", 0);  // the empty first entry empties the row
    quote = shown();
    EXPECT_EQ(rowsOf(quote)[3], "内  存||");
    // Emptying the memory row removes its price: 4651 − 269 = 4382.
    EXPECT_EQ(utf8(quote.total), "4382");

    press(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), quotation::clipboardText(quote));
}

// While it lives a root process acts as nobody, so that permission bits hold for it too.
class AsOrdinaryUser {
  public:
    // 65534 is the user id switched to. The switch happens only when the effective user is root,
    // whom permission bits do not restrict.
    AsOrdinaryUser() : m_root(geteuid() == 0) {
        if (m_root) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    // The root effective id is restored when the object is destroyed.
    ~AsOrdinaryUser() {
        if (m_root) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

  private:
    bool m_root;
};

TEST_F(WindowQuote, ASaveThatFailsSaysSoAndChangesNothing) {
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther);
    const QString readOnly = folder.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(readOnly));
    QFile::setPermissions(readOnly,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString regularFile = folder.filePath(QStringLiteral("a-file"));
    writeBytes(regularFile, "not a folder");
    struct Case {
        const char* what;
        QString path;
        bool asOrdinaryUser;
    };
    const Case cases[] = {
        {"a folder without write permission", readOnly + QStringLiteral("/配置单.pdf"), true},
        {"a folder that is a file", regularFile + QStringLiteral("/配置单.pdf"), false},
    };
    const quotation::Quote before = shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString reported;
        bool answeredDialog = false;
        std::optional<AsOrdinaryUser> user;
        // The optional limits the switch to this case, and the reset before the ASSERTs restores
        // root even when an assertion ends the test.
        if (c.asOrdinaryUser) user.emplace();
        // The outer poll also fires while the file dialog is open, but it answers only a message
        // box. The inner call answers the dialog, then the failed save raises the box that the
        // outer call answers.
        const bool answeredBox = answerWhile<QMessageBox>(
            [&] {
                answeredDialog =
                    answerWhile<QFileDialog>([&] { press(Qt::Key_S); },
                                             [&](QFileDialog& dialog) {
                                                 dialog.selectFile(c.path);
                                                 static_cast<QDialog&>(dialog).accept();
                                             });
            },
            [&](QMessageBox& box) {
                reported = box.text();
                box.button(QMessageBox::Ok)->click();
            });
        user.reset();
        ASSERT_TRUE(answeredDialog);
        ASSERT_TRUE(answeredBox);
        EXPECT_TRUE(reported.startsWith(QStringLiteral("配置单没有保存。")))
            << reported.toStdString();
        EXPECT_TRUE(reported.contains(c.path));
        EXPECT_FALSE(QFile::exists(c.path));
        // The failed save leaves the window open.
        EXPECT_TRUE(m_window);
        const quotation::Quote after = shown();
        EXPECT_EQ(quotation::clipboardText(after), quotation::clipboardText(before));
        EXPECT_EQ(after.caption, before.caption);
        EXPECT_EQ(after.casePicture, before.casePicture);
    }
    // Nothing was created inside the read-only folder.
    EXPECT_EQ(QDir(readOnly).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(WindowQuote, EnterStillMovesNoFocusAndEscStillClosesTheWindow) {
    auto& button = control("按钮处理器");
    QApplication::setActiveWindow(&window());
    button.setFocus();
    ASSERT_TRUE(button.hasFocus());
    // Return and Enter both leave focus on the button.
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter);
    EXPECT_TRUE(button.hasFocus());
    // Ctrl+Esc must not close the window; plain Esc below does, and QPointer becomes null once the
    // window is destroyed.
    QTest::keyClick(&button, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(m_window);
    QTest::keyClick(&button, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_window; }));
}

}  // namespace
}  // namespace quotationtest
