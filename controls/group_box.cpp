/*
 * Implements GroupBox, which keeps its caption's GBK bytes and shows their decoding as the title.
 * Each colour or font setter stores its value and reapplies the whole palette or font.
 */
#include "controls/group_box.h"

#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    // Without auto-fill, the Window palette colour would not be painted behind the box.
    setAutoFillBackground(true);
    applyColors();
    applyFont();
}

void GroupBox::setGbkCaption(const runtime::Text& caption) {
    // Unlike EditBox, an unchanged caption is still stored and set again.
    m_caption = caption;
    setTitle(fromGbk(caption));
}

void GroupBox::setCaption(const QString& caption) {
    setGbkCaption(toGbk(caption));
}

void GroupBox::setTextColor(const QColor& color) {
    m_textColor = color;
    applyColors();
}

void GroupBox::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    applyColors();
}

void GroupBox::setCharHeight(int height) {
    m_charHeight = height;
    applyFont();
}

void GroupBox::setFontWeight(int weight) {
    m_fontWeight = weight;
    applyFont();
}

void GroupBox::applyFont() {
    setFont(controlFont(m_charHeight, m_fontWeight));
}

void GroupBox::applyColors() {
    setPaletteColors(this, {{QPalette::WindowText, m_textColor},
                            {QPalette::Window, effectiveColor(m_backgroundColor)}});
}

}  // namespace controls
