/*
 * Checks that the controls show themselves to Qt's accessibility framework. Each test builds a
 * control, gets its QAccessibleInterface through accessibleOf, and compares the role, name, value
 * or action it reports with what the control shows. Captions set as GBK bytes must come back as
 * the decoded Unicode text. The label's name must follow a caption changed after the interface was
 * fetched.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>

#include "controls/combo_box.h"
#include "controls/h_scroll_bar.h"
#include "controls/picture_box.h"
#include "controls/shape_box.h"
#include "controls/super_button.h"
#include "controls/transparent_label.h"

using namespace controls;

namespace {

// Returns the interface Qt keeps for the object, which the caller does not delete. Tests check it
// for nullptr before use, where a missing interface would otherwise crash the test.
QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

TEST(Accessibility, ATransparentLabelReadsItsCaptionAfterItChanged) {
    TransparentLabel label;
    label.setGbkCaption("4599");
    QAccessibleInterface* face = accessibleOf(&label);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    // The same interface is asked again after the caption changes below, so the name must be read
    // live from the label.
    EXPECT_EQ(face->text(QAccessible::Name), "4599");
    label.setGbkCaption("\xD7\xDC\xBC\xDB");  // 总价
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(u8"总价"));
}

TEST(Accessibility, ASuperButtonIsAPressableButtonNamedByItsCaption) {
    SuperButton button;
    button.setGbkCaption("\xB4\xA6\xC0\xED\xC6\xF7:");
    QSignalSpy clicked(&button, &SuperButton::clicked);
    QAccessibleInterface* face = accessibleOf(&button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(u8"处理器:"));
    ASSERT_NE(face->actionInterface(), nullptr);
    // Qt's button shows the press before it clicks, as a click by the mouse does.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The click arrives later through the event loop, so the spy waits up to two seconds for it,
    // and exactly one click must come of the one action.
    EXPECT_TRUE(clicked.wait(2000));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(Accessibility, ShapeAndPictureBoxesHaveTheirRoles) {
    ShapeBox shape;
    PictureBox picture;
    EXPECT_EQ(accessibleOf(&shape)->role(), QAccessible::Pane);
    EXPECT_EQ(accessibleOf(&picture)->role(), QAccessible::Graphic);
}

TEST(Accessibility, TheScrollBarReportsItsValueAndRange) {
    HScrollBar bar;
    bar.setMaximumBound(12);
    // With the bound set to 12 and the position to 5, the value interface must report 5 in the
    // range 0 to 12.
    bar.setPosition(5);
    QAccessibleValueInterface* value = accessibleOf(&bar)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 5);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 12);
}

TEST(Accessibility, TheComboBoxReportsItsCurrentText) {
    ComboBox combo;
    combo.addItem("", 0);
    combo.addItem("\xC4\xDA\xB4\xE6", 1);  // 内存
    combo.setCurrentIndex(1);
    EXPECT_EQ(accessibleOf(&combo)->text(QAccessible::Value), QString::fromUtf8(u8"内存"));
}

}  // namespace
