#include "controls/group_box.h"

#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    setAutoFillBackground(true);
    applyColours();
    applyFont();
}

void GroupBox::setGbkCaption(const runtime::Text& caption) {
    m_caption = caption;
    setTitle(fromGbk(caption));
}

void GroupBox::setCaption(const QString& caption) {
    setGbkCaption(toGbk(caption));
}

void GroupBox::setTextColor(const QColor& colour) {
    m_textColour = colour;
    applyColours();
}

void GroupBox::setBackgroundColor(const QColor& colour) {
    m_backgroundColour = colour;
    applyColours();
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

void GroupBox::applyColours() {
    setPaletteColour(this, QPalette::WindowText, m_textColour);
    setPaletteColour(this, QPalette::Window, effectiveColour(m_backgroundColour));
}

}  // namespace controls
