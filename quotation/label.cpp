/*
 * A plain-text, word-wrapped label that keeps its caption as GBK bytes and shows it decoded. Its
 * colours, character height and weight live in fields and are reapplied to the palette or font
 * whenever one of them changes.
 */
#include "quotation/label.h"

#include "quotation/control_accessibility.h"
#include "quotation/control_look.h"
#include "quotation/gbk_text.h"

namespace quotation {

// Colours and font are applied once from the fields' starting values, so the label is drawn right
// before any setter runs.
Label::Label(QWidget* parent) : QLabel(parent) {
    installControlAccessibility();
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setAutoFillBackground(true);
    applyColours();
    applyFont();
}

void Label::setCaption(const runtime::Text& caption) {
    m_caption = caption;
    setText(fromGbk(caption));
}

void Label::setCaptionString(const QString& caption) {
    setCaption(toGbk(caption));
}

void Label::setTextColor(const QColor& colour) {
    m_textColour = colour;
    applyColours();
}

void Label::setBackgroundColor(const QColor& colour) {
    m_backgroundColour = colour;
    applyColours();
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

// Only the background goes through effectiveColour; the text colour is used as stored.
void Label::applyColours() {
    setPaletteColour(this, QPalette::WindowText, m_textColour);
    setPaletteColour(this, QPalette::Window, effectiveColour(m_backgroundColour));
}

}  // namespace quotation
