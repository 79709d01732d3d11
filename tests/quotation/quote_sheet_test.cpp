// The quote the customer takes home: the copied text, and the PDF sheet read back through
// poppler's pdftotext, pdfinfo and pdftoppm.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "quotation/quote_sheet.h"
#include "quote_sheet_fixtures.h"

namespace quotationtest {
namespace {

using quotation::Quote;
using quotation::QuoteRow;

QStringList lines(const QString& text) {
    // Text ending in a line feed yields a final empty element, which the line counts below
    // include.
    return text.split(u'\n');
}

TEST(ClipboardText, HoldsOneLinePerRowThenTheTotalAndTheRemarks) {
    // 32 × 1024 characters at two bytes each in GBK make 65536 bytes.
    const QString name64k = QString(32 * 1024, QChar(u'机'));  // 64 KB in GBK
    struct Case {
        const char* what;
        std::size_t row;
        QuoteRow shown;
        QString line;
    };
    // Tabs and line breaks inside a name each become one space, so "\t" gives one blank and "\r\n"
    // gives two.
    const Case cases[] = {
        {"a full row", 0, {}, QStringLiteral("处理器\t英特尔 酷睿 i5-12400F 盒装\t749")},
        {"an emptied row", 3, QuoteRow{gbk(u8"内  存"), "", ""}, QStringLiteral("内  存\t\t")},
        {"a missing price", 8, QuoteRow{gbk(u8"显示器"), gbk(u8"戴尔 SE2425H"), ""},
         QStringLiteral("显示器\t戴尔 SE2425H\t")},
        {"a 64 KB name", 1, QuoteRow{gbk(u8"散热器"), controls::toGbk(name64k), "89"},
         QStringLiteral("散热器\t") + name64k + QStringLiteral("\t89")},
        {"tabs and line breaks inside a name", 2,
         QuoteRow{gbk(u8"主  板"), gbk(u8"华硕\tPRIME\r\nB760M"), "699"},
         QStringLiteral("主  板\t华硕 PRIME  B760M\t699")},
    };
    const Quote known = knownQuote();
    const QStringList knownLines = lines(quotation::clipboardText(known));
    for (const Case& c : cases) {
        Quote quote = known;
        // The first case leaves its row empty, so the quote stays the known one.
        if (!c.shown.category.empty()) quote.rows[c.row] = c.shown;
        const QStringList copied = lines(quotation::clipboardText(quote));
        // Twelve lines: nine rows, the total, the remarks, and the empty element after the final
        // line feed.
        ASSERT_EQ(copied.size(), 12) << c.what << ": nine rows, total, remarks, final line feed";
        EXPECT_EQ(copied[qsizetype(c.row)], c.line) << c.what;
        // Every line except the changed row must match the known quote's copy.
        for (qsizetype i = 0; i < copied.size(); ++i)
            if (i != qsizetype(c.row)) {
                EXPECT_EQ(copied[i], knownLines[i]) << c.what << " " << i;
            }
    }
    // The total line keeps an empty middle field, so the price falls in the third column as it
    // does in every row.
    EXPECT_EQ(knownLines[9], QStringLiteral("合计\t\t4651"));
    EXPECT_EQ(knownLines[10], QStringLiteral("备注\t双屏办公，财务软件、表格流畅"));
    EXPECT_EQ(knownLines[11], QString());
}

struct Read {
    int pages = 0;
    QString pageSize;   // A4, A5
    QStringList lines;  // pdftotext -layout, blanks between words made one
};

Read readBack(const QByteArray& pdf) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("sheet.pdf"));
    writeBytes(file, pdf);
    Read read;
    const QString info = poppler(QStringLiteral("pdfinfo"), {file});
    // If pdfinfo prints no Pages line, the capture is empty and toInt gives 0, which fails the
    // page count check.
    read.pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    // The size name comes from the parentheses in pdfinfo's Page size line, for example "(A5)".
    read.pageSize =
        QRegularExpression(QStringLiteral("Page size:.*\\((\\w+)\\)")).match(info).captured(1);
    const QString text =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    for (const QString& line : lines(text))
        if (!line.simplified().isEmpty()) read.lines << line.simplified();
    return read;
}

// Each expectation is the pieces that one line holds in this order; the lines come in order.
void expectInOrder(const QStringList& read, const std::vector<QStringList>& expected) {
    // at only moves forward, so each expectation must match a line after the one the previous
    // expectation matched; any lines in between are skipped.
    qsizetype at = 0;
    for (const QStringList& pieces : expected) {
        auto holds = [&pieces](const QString& line) {
            qsizetype from = 0;
            for (const QString& piece : pieces) {
                // Pieces are searched for from left to right within one line. For example, "处理器
                // 英特尔 酷睿 i5-12400F 盒装 749" holds {处理器, 英特尔 酷睿 i5, 749}.
                from = line.indexOf(piece.simplified(), from);
                if (from < 0) return false;
                from += piece.simplified().size();
            }
            return true;
        };
        while (at < read.size() && !holds(read[at])) ++at;
        ASSERT_LT(at, read.size())
            << "not found in order: " << pieces.join(u" | ").toStdString() << "\nin:\n"
            << read.join(u'\n').toStdString();
        // A matched line is used up, so two expectations never match the same line.
        ++at;
    }
}

std::vector<QStringList> sheetOf(const Quote& quote) {
    std::vector<QStringList> expected;
    for (const QStringList& pieces :
         {QStringList{text(quote.shopLine)}, QStringList{text(quote.caption), text(quote.dateTime)},
          QStringList{QStringLiteral("配件"), QStringLiteral("型号"), QStringLiteral("价格")}}) {
        // The filter keeps only pieces with at least one character; when all are empty, that line
        // is not expected at all, as in the case where only categories are shown.
        const QStringList shown = pieces.filter(QRegularExpression(QStringLiteral(".")));
        if (!shown.isEmpty()) expected.push_back(shown);
    }
    for (const QuoteRow& row : quote.rows) {
        QStringList pieces = {text(row.category)};
        // A long name wraps: its first characters stand on the row's first line.
        if (!row.name.empty()) pieces << text(row.name).left(12);
        if (!row.price.empty()) pieces << text(row.price);
        expected.push_back(pieces);
    }
    // The total line is always expected, even when the total is empty.
    expected.push_back({QStringLiteral("合计"), text(quote.total)});
    return expected;
}

TEST(Sheet, AKnownConfigurationFitsOneA5PageWithItsRowsTotalAndRemarksInOrder) {
    const Quote quote = knownQuote();
    const Read read = readBack(quotation::sheetPdf(quote));
    EXPECT_EQ(read.pages, 1);
    EXPECT_EQ(read.pageSize, QStringLiteral("A5"));
    std::vector<QStringList> expected = sheetOf(quote);
    expected.push_back({QStringLiteral("备注")});
    expected.push_back({text(quote.remarks)});
    expectInOrder(read.lines, expected);
}

TEST(Sheet, KeepsAnEmptiedRowInItsPlaceAndCutsWhatNoPageHolds) {
    struct Case {
        const char* what;
        std::function<void(Quote&)> change;
        QString pageSize;
        std::vector<QStringList> alsoInOrder;
        QString cutAway = {};
    };
    const QString name64k = QString(32 * 1024, QChar(u'机'));
    QString longRemarks;
    // Thirty lines of remarks are more than A5 holds, so the sheet must move to A4.
    for (int i = 1; i <= 30; ++i)
        longRemarks += QStringLiteral("第%1条：整机三年质保，上门服务\n").arg(i);
    QString endlessRemarks;
    // Two thousand lines are more than A4 holds; the sheet ends them with an ellipsis, and the
    // last line must be absent.
    for (int i = 1; i <= 2000; ++i) endlessRemarks += QStringLiteral("第%1条说明\n").arg(i);
    const Case cases[] = {
        {"an emptied row and a missing price",
         [](Quote& q) {
             q.rows[3] = {gbk(u8"内  存"), "", ""};
             q.rows[8].price.clear();
         },
         QStringLiteral("A5"),
         {}},
        {"a 64 KB name ends in an ellipsis on its third line",
         [&](Quote& q) { q.rows[1].name = controls::toGbk(name64k); },
         QStringLiteral("A5"),
         {{QStringLiteral("散热器"), QStringLiteral("机机机")},
          {QStringLiteral("机机机")},
          {QStringLiteral("机机机…")}}},
        {"remarks too long for A5 take an A4 page",
         [&](Quote& q) { q.remarks = controls::toGbk(longRemarks); },
         QStringLiteral("A4"),
         {{QStringLiteral("备注")}, {QStringLiteral("第1条")}, {QStringLiteral("第30条")}}},
        {"remarks too long for A4 end in an ellipsis",
         [&](Quote& q) { q.remarks = controls::toGbk(endlessRemarks); },
         QStringLiteral("A4"),
         {{QStringLiteral("备注")}, {QStringLiteral("第1条说明")}, {QStringLiteral("…")}},
         QStringLiteral("第2000条")},
        {"nothing shown but the categories",
         [](Quote& q) {
             // Only the categories are copied from the known rows; every other field keeps the
             // value a default Quote gives it.
             Quote empty;
             for (std::size_t i = 0; i < q.rows.size(); ++i)
                 empty.rows[i].category = q.rows[i].category;
             q = empty;
         },
         QStringLiteral("A5"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quote quote = knownQuote();
        c.change(quote);
        const Read read = readBack(quotation::sheetPdf(quote));
        // Every case, even the overflowing ones, stays on one page.
        EXPECT_EQ(read.pages, 1);
        EXPECT_EQ(read.pageSize, c.pageSize);
        expectInOrder(read.lines, sheetOf(quote));
        if (!c.alsoInOrder.empty()) expectInOrder(read.lines, c.alsoInOrder);
        if (!c.cutAway.isEmpty()) {
            EXPECT_FALSE(read.lines.join(u'\n').contains(c.cutAway));
        }
    }
}

// The rendered page, kept in the build folder to be looked at: quote-sheet.png.
TEST(Sheet, RendersThePageWithTheCasePictureBesideTheRemarks) {
    const Quote quote = knownQuote();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    writeBytes(pdf, quotation::sheetPdf(quote));
    const QString png = QStringLiteral(QUOTE_SHEET_PICTURE);
    // chopped(4) removes ".png", because -singlefile adds the extension to the root name it is
    // given.
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
             QStringLiteral("-singlefile"), pdf, png.chopped(4)});
    const QImage page(png);
    ASSERT_FALSE(page.isNull());
    // A5 is 148 × 210 mm; at 100 dpi that gives 148 / 25.4 × 100 ≈ 582.7 and 210 / 25.4 × 100 ≈
    // 826.8 pixels.
    EXPECT_NEAR(page.width(), 583, 2) << "A5 at 100 dpi";
    EXPECT_NEAR(page.height(), 827, 2);
    // The picture is a red case on white: red shows in the lower right part of the page only.
    auto redIn = [&page](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80) return true;
            }
        return false;
    };
    // Red must appear in the lower right quarter of the page and nowhere in the upper half.
    EXPECT_TRUE(
        redIn(QRect(page.width() / 2, page.height() / 2, page.width() / 2, page.height() / 2)));
    EXPECT_FALSE(redIn(QRect(0, 0, page.width(), page.height() / 2)));
}

}  // namespace
}  // namespace quotationtest
