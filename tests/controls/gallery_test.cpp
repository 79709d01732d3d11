/*
 * Loads one gallery window for the whole suite and checks it through controls looked up by object
 * name. The checks cover which control kinds exist, the GBK bytes of captions, look and state read
 * from the definition, and where controls sit. The window is built once in SetUpTestSuite and
 * deleted in TearDownTestSuite, so tests must not change it in ways that later tests depend on.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit_box.h"
#include "controls/gbk_text.h"
#include "controls/group_box.h"
#include "controls/h_scroll_bar.h"
#include "controls/label.h"
#include "controls/picture_box.h"
#include "controls/shape_box.h"
#include "controls/super_button.h"
#include "controls/timer_control.h"
#include "controls/transparent_label.h"
#include "gallery.h"

using namespace controls;

namespace {

class GalleryTest : public testing::Test {
  protected:
    // The unique_ptr gives up ownership to the static pointer, which TearDownTestSuite deletes
    // once after all tests.
    static void SetUpTestSuite() { window = gallery::loadGallery().release(); }
    static void TearDownTestSuite() { delete window; }

    template <typename Kind>
    static Kind* control(const char8_t* name) {
        // findChild searches recursively, so controls nested in containers are found by name too;
        // a missing one is reported with its name.
        Kind* found = window->findChild<Kind*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << reinterpret_cast<const char*>(name);
        return found;
    }

    // Turns the expected Chinese text into GBK bytes so it can be compared with the controls' byte
    // captions.
    static runtime::Text gbk(const char8_t* text) { return toGbk(QString::fromUtf8(text)); }

    static QWidget* window;
};

QWidget* GalleryTest::window = nullptr;

TEST_F(GalleryTest, HoldsOneControlOfEveryKind) {
    ASSERT_NE(window, nullptr);
    QSet<QString> kinds;
    // findChildren is recursive, so controls inside group or shape boxes count as well.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = QString::fromLatin1(child->metaObject()->className());
        // Keeps only the part after the last "::", so "controls::Button" is counted as "Button".
        kinds.insert(name.section("::", -1));
    }
    for (const char* kind :
         {"Button", "SuperButton", "Label", "TransparentLabel", "GroupBox", "ShapeBox",
          "PictureBox", "EditBox", "ComboBox", "HScrollBar", "TimerControl"})
        EXPECT_TRUE(kinds.contains(QLatin1String(kind))) << kind;
}

TEST_F(GalleryTest, TextsBecomeGbkCaptions) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(control<Button>(u8"按钮办公")->gbkCaption(), gbk(u8"办公"));
    EXPECT_EQ(control<SuperButton>(u8"按钮处理器")->gbkCaption(), gbk(u8"处理器:"));
    // Digits are the same bytes in ASCII and GBK, so a plain literal serves as the expected value.
    EXPECT_EQ(control<TransparentLabel>(u8"标签时间年")->gbkCaption(), "2020");
    EXPECT_EQ(control<GroupBox>(u8"分组框配置说明")->gbkCaption(), gbk(u8"配置说明"));
    EXPECT_EQ(control<EditBox>(u8"编辑框cpu")->gbkContent(), gbk(u8"酷睿 i5-12400F/鲁大师:8"));
    // Only checks that the remark has some text, without pinning the exact content.
    EXPECT_FALSE(control<Label>(u8"标签备注")->gbkCaption().empty());
}

TEST_F(GalleryTest, LookAndStateComeFromTheDefinition) {
    ASSERT_NE(window, nullptr);
    auto* price = control<TransparentLabel>(u8"标签价格");
    EXPECT_EQ(price->textColor(), QColor(0, 128, 0));
    EXPECT_EQ(price->alignment(), Qt::AlignCenter);
    EXPECT_EQ(price->textEffect(), TransparentLabel::Raised);
    EXPECT_EQ(price->font().pixelSize(), 21);
    EXPECT_EQ(control<Button>(u8"按钮下单")->font().weight(), QFont::Bold);

    auto* strip = control<ShapeBox>(u8"外形框2");
    EXPECT_EQ(strip->shape(), ShapeBox::RoundedRectangle);
    EXPECT_EQ(strip->outlineColor(), QColor(0, 136, 255));
    EXPECT_EQ(control<ShapeBox>(u8"外形框1")->outlineStyle(), ShapeBox::NoOutline);

    EXPECT_EQ(control<SuperButton>(u8"按钮处理器")->hotFaceColor(), QColor(227, 227, 227));
    EXPECT_FALSE(control<SuperButton>(u8"按钮散热器")->isEnabled());
    EXPECT_TRUE(control<ComboBox>(u8"组合框cpu")->isHidden());
    EXPECT_FALSE(control<EditBox>(u8"编辑框cpu")->isEnabled());
    EXPECT_EQ(control<Label>(u8"标签备注")->textColor(), QColor(255, 0, 0));
    EXPECT_EQ(control<GroupBox>(u8"分组框配置说明")->textColor(), QColor(96, 96, 96));

    auto* bar = control<HScrollBar>(u8"横向滚动条");
    EXPECT_EQ(bar->maximumBound(), 100);
    EXPECT_EQ(bar->pageChange(), 10);
    EXPECT_EQ(bar->position(), 30);
    EXPECT_TRUE(bar->thumbDragging());
    EXPECT_EQ(control<TimerControl>(u8"时钟1")->period(), 0);
    EXPECT_EQ(control<PictureBox>(u8"图片框机箱图片")->frameShadow(), QFrame::Sunken);
}

TEST_F(GalleryTest, ControlsSitInTheirContainers) {
    ASSERT_NE(window, nullptr);
    // The price label is nested inside the shape box, and the remark label inside the group box.
    EXPECT_EQ(control<TransparentLabel>(u8"标签价格")->parentWidget()->objectName(),
              QString::fromUtf8(u8"外形框2"));
    EXPECT_EQ(control<Label>(u8"标签备注")->parentWidget()->objectName(),
              QString::fromUtf8(u8"分组框配置说明"));
    // Geometry is relative to the control's parent.
    EXPECT_EQ(control<SuperButton>(u8"按钮处理器")->geometry(), QRect(17, 29, 45, 24));
}

}  // namespace
