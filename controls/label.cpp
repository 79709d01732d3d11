/*
 * Sets up a word-wrapping plain-text label whose caption is kept as GBK bytes and whose font and
 * palette are rebuilt from stored fields each time one of them changes.
 */
#include "controls/label.h"

#include "controls/control_accessibility.h"
#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

Label::Label(QWidget* parent) : QLabel(parent) {
    installControlAccessibility();
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    // Without this the Window colour set by applyColors would not be painted behind the text.
    setAutoFillBackground(true);
    applyColors();
    applyFont();
}

void Label::setGbkCaption(const runtime::Text& caption) {
    m_caption = caption;
    setText(fromGbk(caption));
}

// Goes through the GBK form, so m_caption and the shown text both come from the same bytes.
void Label::setCaption(const QString& caption) {
    setGbkCaption(toGbk(caption));
}

void Label::setTextColor(const QColor& color) {
    m_textColor = color;
    applyColors();
}

void Label::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    applyColors();
}

void Label::setCharHeight(int height) {
    m_charHeight = height;
    applyFont();
}

void Label::setFontWeight(int weight) {
    m_fontWeight = weight;
    applyFont();
}

void Label::applyFont() {
    setFont(controlFont(m_charHeight, m_fontWeight));
}

void Label::applyColors() {
    setPaletteColors(this, {{QPalette::WindowText, m_textColor},
                            {QPalette::Window, effectiveColor(m_backgroundColor)}});
}

}  // namespace controls
