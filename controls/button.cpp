/*
 * Keeps the button's caption as GBK bytes and shows them decoded. The font is rebuilt from the
 * character height and weight whenever either one changes.
 */
#include "controls/button.h"

#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

Button::Button(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    applyFont();
}

void Button::setGbkCaption(const runtime::Text& caption) {
    m_caption = caption;
    setText(fromGbk(caption));
}

void Button::setCaption(const QString& caption) {
    // Goes through setGbkCaption, so the stored bytes stay the source of the shown text.
    setGbkCaption(toGbk(caption));
}

void Button::setCharHeight(int height) {
    m_charHeight = height;
    applyFont();
}

void Button::setFontWeight(int weight) {
    m_fontWeight = weight;
    applyFont();
}

void Button::applyFont() {
    setFont(controlFont(m_charHeight, m_fontWeight));
}

}  // namespace controls
