// The preset buttons and the scroll bar through the real window: a user's steps on the scroll bar
// browse the preset. The preset rules themselves are tested on the core in quotation_test.cpp.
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

}  // namespace
}  // namespace quotationtest
