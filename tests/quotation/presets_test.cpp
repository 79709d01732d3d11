// The preset buttons and the scroll bar: loading and browsing the preset tables, and the refresh
// that prices a shown row.
#include <QTest>

#include "controls/h_scroll_bar.h"
#include "quotation_window_fixture.h"

namespace quotationtest {
namespace {

class Presets : public QuotationWindowTest {
  protected:
    controls::HScrollBar& scrollBar() { return control<controls::HScrollBar>("横向滚动条"); }

    // A user's click on the scroll bar's right arrow.
    void stepRight() {
        auto& bar = scrollBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 4, bar.height() / 2));
    }
};

// The text as it stands between single quotes in SQL.
std::string sqlText(std::string text) {
    for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
        text.insert(at, 1, '\'');
    return text;
}

constexpr char kParts[] =
    "INSERT INTO cpu VALUES ('i5', '1000'), ('i7', '2000'), ('i9', '3000'), ('X', '500'),"
    "  ('Y/Z', '300'), ('Y', '100'), ('Intel''s', '777');"
    "INSERT INTO xk VALUES ('RTX 4060', '2299', '402000');";

TEST_F(Presets, AThreeRowPresetShowsItsCountAndTheScrollBarStepsThroughIt) {
    fill(kParts);
    fill(
        "INSERT INTO txpzd (dh, cpu, bz) VALUES ('T1', 'i5', '第一'), ('T2', 'i7', '第二'),"
        "  ('T3', 'i9', '第三')");
    openWindow();
    click("按钮图形");
    EXPECT_EQ(caption("按钮图形"), "图形(3)");
    EXPECT_EQ(scrollBar().maximumBound(), 3);
    EXPECT_EQ(scrollBar().position(), 0);
    EXPECT_EQ(content("编辑框cpu"), "i5");
    EXPECT_EQ(caption("标签备注"), "第一");
    EXPECT_EQ(caption("分组框配置单"), "图形配置T1");
    EXPECT_EQ(caption("标签价格"), "1000");

    stepRight();
    EXPECT_EQ(scrollBar().maximumBound(), 2);
    EXPECT_EQ(scrollBar().position(), 1);
    EXPECT_EQ(content("编辑框cpu"), "i7");
    EXPECT_EQ(caption("标签备注"), "第二");
    EXPECT_EQ(caption("分组框配置单"), "图形配置T2");
    EXPECT_EQ(caption("标签cpu价格"), "2000");
    EXPECT_EQ(caption("按钮图形"), "图形(3)");

    // Right after a load the scroll bar reaches the row count, which holds no row.
    click("按钮图形");
    ASSERT_EQ(scrollBar().maximumBound(), 3);
    QTest::keyClick(&scrollBar(), Qt::Key_End);
    EXPECT_EQ(scrollBar().position(), 3);
    EXPECT_EQ(scrollBar().maximumBound(), 2);
    EXPECT_EQ(content("编辑框cpu"), "i5");
    EXPECT_EQ(caption("分组框配置单"), "图形配置T1");
}

TEST_F(Presets, TheWindowLoadsAllFourPresetsAndLeavesTheOfficeOneCurrent) {
    fill(kParts);
    fill(
        "INSERT INTO txpzd (dh) VALUES ('T1'), ('T2'), ('T3');"
        "INSERT INTO tjpzd (dh) VALUES ('S1');"
        "INSERT INTO yxpzd (dh) VALUES ('G1'), ('G2');"
        "INSERT INTO bgpzd (dh, cpu, xk, bz) VALUES ('B1', 'i5', 'RTX 4060', '办公'),"
        "  ('B2', 'i7', '', '');");
    openWindow();
    EXPECT_EQ(caption("按钮图形"), "图形(3)");
    EXPECT_EQ(caption("按钮特价"), "特价(1)");
    EXPECT_EQ(caption("按钮游戏"), "游戏(2)");
    EXPECT_EQ(caption("按钮办公"), "办公(2)");
    EXPECT_EQ(utf8(state_.currentPresetTable), "bgpzd");
    EXPECT_EQ(caption("分组框配置单"), "办公配置B1");
    EXPECT_EQ(scrollBar().maximumBound(), 2);
    EXPECT_EQ(scrollBar().position(), 0);
    EXPECT_EQ(caption("按钮处理器"), "处理器");
    EXPECT_EQ(caption("按钮主板"), "主  板");
    // Refreshed twice at start, the graphics card is composed once and keeps its price.
    EXPECT_EQ(content("编辑框显卡"), "RTX 4060/鲁大师402000");
    EXPECT_EQ(caption("标签显卡价格"), "2299");
    EXPECT_EQ(caption("标签价格"), "3299");
}

TEST_F(Presets, StoredNamesArePricedByTheNameBeforeABenchmarkNoteOnly) {
    fill(kParts);
    struct Case {
        const char* column;
        const char* cell;
        const char* shown;
        const char* price;
    };
    const Case cases[] = {
        {"cpu", "X/鲁大师:2650000", "X/鲁大师:2650000", "500"},
        {"cpu", "Y/Z", "Y/Z", "300"},  // a "/" without ":" is part of the name
        {"cpu", "X/鲁大师", "X/鲁大师", ""},
        {"cpu", "X/别的:1", "X/别的:1", ""},
        {"cpu", "Intel's", "Intel's", "777"},
        {"xk", "RTX 4060", "RTX 4060/鲁大师402000", "2299"},
        {"xk", "", "", ""},
        {"xk", "RTX 4060/鲁大师:1", "/鲁大师", ""},  // the graphics card is looked up whole
        {"xk", "Unknown", "/鲁大师", ""},
    };
    openWindow();
    for (const Case& c : cases) {
        fill(std::string("DELETE FROM bgpzd; INSERT INTO bgpzd (dh, ") + c.column +
             ") VALUES ('B', '" + sqlText(c.cell) + "')");
        click("按钮办公");
        const quotation::Category& category = row(c.column);
        EXPECT_EQ(content(category.editBox), c.shown) << c.cell;
        EXPECT_EQ(caption(category.priceLabel), c.price) << c.cell;
    }
}

TEST_F(Presets, AnEmptyPresetEmptiesTheNamesAndRemarksButKeepsPricesAndCaptions) {
    fill(kParts);
    fill("INSERT INTO bgpzd (dh, cpu, bz) VALUES ('B1', 'i9', '备注')");
    openWindow();
    ASSERT_EQ(caption("标签价格"), "3000");
    click("按钮特价");
    EXPECT_EQ(caption("按钮特价"), "特价");
    EXPECT_EQ(caption("分组框配置单"), "特价配置");
    EXPECT_EQ(content("编辑框cpu"), "");
    EXPECT_EQ(caption("标签备注"), "");
    EXPECT_EQ(caption("标签cpu价格"), "3000");
    EXPECT_EQ(caption("标签价格"), "3000");
    EXPECT_EQ(scrollBar().maximumBound(), 0);
}

}  // namespace
}  // namespace quotationtest
