/*
 * Checks the conversion between GBK bytes and QString, and that controls' GBK properties give back
 * exactly the bytes they were given. Byte sequences that are not valid GBK must survive as well.
 * Captions must show their decoded text, combo entries must keep their bytes, and text typed
 * through an input method must be stored as GBK.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/edit_box.h"
#include "controls/gbk_text.h"
#include "controls/group_box.h"
#include "controls/label.h"
#include "controls/super_button.h"
#include "controls/transparent_label.h"

using namespace controls;

namespace {

const runtime::Text kProcessor = "\xB4\xA6\xC0\xED\xC6\xF7";  // 处理器 in GBK
// Not GBK: a lone lead byte, a lead byte followed by a byte no GBK character has, a zero byte.
const runtime::Text kNotGbk = std::string("a\x81", 2) + std::string("\xFF\x20", 2) +
                              std::string("\0z", 2) + std::string("\xB4", 1);

TEST(GbkText, DecodesAndEncodesChineseText) {
    EXPECT_EQ(fromGbk(kProcessor), QString::fromUtf8(u8"处理器"));
    EXPECT_EQ(toGbk(QString::fromUtf8(u8"信息：")), "\xD0\xC5\xCF\xA2\xA3\xBA");
    EXPECT_EQ(toGbk(fromGbk(kProcessor)), kProcessor);
}

// Only the ends are checked: the character outside GBK becomes at least one byte between 'a' and
// 'b', whatever those bytes are.
TEST(GbkText, CharactersOutsideGbkDoNotVanish) {
    const runtime::Text encoded = toGbk(QString::fromUtf8(u8"a\U0001F600b"));
    ASSERT_GE(encoded.size(), 3u);
    EXPECT_EQ(encoded.front(), 'a');
    EXPECT_EQ(encoded.back(), 'b');
}

// Every text property gives back exactly the bytes it was given, GBK or not.
template <typename Control, typename Set, typename Get>
void expectRoundTrip(Set set, Get get) {
    // Each input, empty included, goes to a freshly made control so that no earlier value can leak
    // into the next check.
    for (const runtime::Text& bytes : {kProcessor, kNotGbk, runtime::Text()}) {
        Control control;
        (control.*set)(bytes);
        // typeid names the control type in the failure message.
        EXPECT_EQ((control.*get)(), bytes) << typeid(Control).name();
    }
}

TEST(GbkText, CaptionsAndContentsRoundTripTheirBytes) {
    expectRoundTrip<Button>(&Button::setGbkCaption, &Button::gbkCaption);
    expectRoundTrip<SuperButton>(&SuperButton::setGbkCaption, &SuperButton::gbkCaption);
    expectRoundTrip<Label>(&Label::setGbkCaption, &Label::gbkCaption);
    expectRoundTrip<TransparentLabel>(&TransparentLabel::setGbkCaption,
                                      &TransparentLabel::gbkCaption);
    expectRoundTrip<GroupBox>(&GroupBox::setGbkCaption, &GroupBox::gbkCaption);
    expectRoundTrip<EditBox>(&EditBox::setGbkContent, &EditBox::gbkContent);
}

TEST(GbkText, ACaptionShowsItsDecodedText) {
    Label label;
    label.setGbkCaption(kProcessor);
    EXPECT_EQ(label.text(), QString::fromUtf8(u8"处理器"));
    EditBox edit;
    edit.setGbkContent(kProcessor);
    EXPECT_EQ(edit.text(), QString::fromUtf8(u8"处理器"));
}

// text() returns the stored bytes of the current entry, while currentText() returns the decoded
// string.
TEST(GbkText, ComboBoxEntriesRoundTripTheirBytes) {
    ComboBox combo;
    combo.addItem(kNotGbk, 1);
    combo.addItem(kProcessor, 2);
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.text(), kNotGbk);
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.text(), kProcessor);
    EXPECT_EQ(combo.currentText(), QString::fromUtf8(u8"处理器"));
}

// The whole non-GBK content is selected, so the committed string replaces it and only the new
// characters' GBK bytes remain.
TEST(GbkText, TypedTextIsEncodedAsGbk) {
    EditBox edit;
    edit.setGbkContent(kNotGbk);
    edit.selectAll();
    QInputMethodEvent typed;  // Chinese comes from the input method
    typed.setCommitString(QString::fromUtf8(u8"内存"));
    QApplication::sendEvent(&edit, &typed);
    EXPECT_EQ(edit.gbkContent(), "\xC4\xDA\xB4\xE6");
}

}  // namespace
