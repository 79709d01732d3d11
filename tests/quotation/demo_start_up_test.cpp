// The window opened on the demo catalogue: the office preset's first configuration, priced.
#include <cstdlib>
#include <filesystem>

#include <QTest>

#include "controls/picture_box.h"
#include "quotation/quote_actions.h"
#include "quotation_window_fixture.h"
#include "quote_sheet_fixtures.h"
#include "tests/support/test_database.h"

namespace quotationtest {
namespace {

// Loads the demo catalogue into the test database after the base setup, so every window opened
// here starts on the demo data.
class DemoStartUp : public QuotationWindowTest {
  protected:
    void SetUp() override {
        QuotationWindowTest::SetUp();
        testsupport::loadDemoCatalogue(m_database);
    }

    std::vector<std::vector<std::string>> query(const std::string& sql) {
        return testsupport::adminQuery(sql, m_database);
    }

    // The first dj (and pf) of a name, as the administrator reads it.
    std::vector<std::string> part(std::string_view table, const std::string& name,
                                  const char* columns = "dj") {
        // Returns the first matching row's requested columns, or an empty vector when no row has
        // that name.
        const auto rows = query(std::string("SELECT ") + columns + " FROM " + std::string(table) +
                                " WHERE mc = '" + name + "'");
        return rows.empty() ? std::vector<std::string>{} : rows.front();
    }
};

// A stored cell is priced by the part before "/" when "/鲁大师:" follows it.
std::string pricedName(const std::string& cell) {
    // 11 is the byte length of "/鲁大师:" in UTF-8: one for the slash, nine for the three characters,
    // one for the colon. So "RTX/鲁大师:5" is priced as "RTX", and a cell without that suffix is
    // priced as it stands.
    const std::size_t slash = cell.find('/');
    if (slash != std::string::npos && cell.compare(slash, 11, "/鲁大师:") == 0)
        return cell.substr(0, slash);
    return cell;
}

TEST_F(DemoStartUp, ShowsTheOfficePresetsFirstRowPricedWithPictureAndTotal) {
    // Column 0 is the configuration code and column 10 the note. Columns 1 to 9 must follow the
    // order of quotation::categories(), because the loop reads first[i + 1].
    const auto office = query("SELECT dh, cpu, srq, zb, nc, xk, xsq, yp, jx, dy, bz FROM bgpzd");
    ASSERT_FALSE(office.empty());
    const std::vector<std::string>& first = office.front();
    openWindow();

    // The button caption carries the preset's row count.
    EXPECT_EQ(caption("按钮办公"), "办公(" + std::to_string(office.size()) + ")");
    EXPECT_EQ(caption("分组框配置单"), "办公配置" + first[0]);
    EXPECT_EQ(caption("标签备注"), first[10]);
    long total = 0;
    for (std::size_t i = 0; i < quotation::categories().size(); ++i) {
        const quotation::Category& category = quotation::categories()[i];
        const std::string& cell = first[i + 1];
        std::string shown = cell;
        std::string price;
        // A graphics card is shown as its cell plus "/鲁大师" plus its pf column. An unknown card
        // shows "/鲁大师" alone with an empty price, and an empty cell stays empty.
        if (category.table == catalogue::kGraphicsCardTable) {
            const auto card = part(category.table, cell, "dj, pf");
            if (!cell.empty()) shown = card.empty() ? "/鲁大师" : cell + "/鲁大师" + card[1];
            price = card.empty() ? "" : card[0];
        } else {
            // Every other category's part must exist in its table, otherwise the demo data and the
            // window disagree.
            const auto found = part(category.table, pricedName(cell));
            ASSERT_FALSE(found.empty()) << cell;
            price = found[0];
        }
        EXPECT_EQ(content(category.editBox), shown) << category.table;
        EXPECT_EQ(caption(category.priceLabel), price) << category.table;
        // atol takes only the integer part ("1299.50" adds 1299) and yields 0 for an empty price,
        // which is how the total label is summed.
        total += std::atol(price.c_str());
    }
    EXPECT_EQ(caption("标签价格"), std::to_string(total));
    EXPECT_TRUE(control<controls::PictureBox>("图片框机箱图片").hasPicture());
}

// The sheet of the demo's first configuration, saved as Ctrl+S saves it; kept in the build folder
// (demo-sheet.pdf) to be looked at.
TEST_F(DemoStartUp, SavesTheConfigurationShownAsASheetOfTheSameTexts) {
    clockTime = *runtime::makeDateTime(2026, 12, 13, 10, 30, 0);
    openWindow();
    // Waits until a tick has written the fixed time into the strip, because the sheet prints the
    // time that is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caption("标签时间分") == "30"; }, 5000));
    const QString file = QStringLiteral(QUOTATION_TEST_OUTPUT "/demo-sheet.pdf");
    // An empty result means the save reported no error.
    ASSERT_FALSE(quotation::saveSheet(shownQuote(), file).has_value());
    // Whitespace is collapsed, so texts match across the PDF's line breaks and spacing.
    const QString sheet = pdfText(file).simplified();
    auto shown = [](const std::string& text) { return QString::fromStdString(text).simplified(); };
    EXPECT_TRUE(
        sheet.contains(shown(caption("分组框配置单")) + QStringLiteral(" 2026年12月13日 10:30")));
    for (const quotation::Category& category : quotation::categories())
        EXPECT_TRUE(sheet.contains(shown(content(category.editBox)).left(12))) << category.table;
    EXPECT_TRUE(sheet.contains(QStringLiteral("合计 ") + shown(caption("标签价格"))));
}

}  // namespace
}  // namespace quotationtest
