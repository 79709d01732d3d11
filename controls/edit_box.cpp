/*
 * Implements EditBox, which keeps the GBK bytes of its content beside the QString it shows, so the
 * content read back is the bytes last written and not a fresh encoding of the display. Program
 * writes pass through setGbkContent, and user typing replaces the bytes through textEdited. Each
 * colour or font setter stores its value and then reapplies the whole palette or font.
 */
#include "controls/edit_box.h"

#include <limits>

#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
    // Lifts QLineEdit's default limit of 32767 characters, so a long written content is shown
    // whole and not cut.
    setMaxLength(std::numeric_limits<int>::max());
    // textEdited fires only for user edits, never for setText, so a program write keeps its exact
    // bytes.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_content = toGbk(text); });
    applyColors();
    applyFont();
}

void EditBox::setGbkContent(const runtime::Text& content) {
    if (content == m_content) return;  // laying out the same text again shows nothing new
    m_content = content;
    setText(fromGbk(content));
    // Puts the cursor at the start, so a text longer than the box shows its beginning.
    setCursorPosition(0);
}

void EditBox::setContent(const QString& content) {
    // The QString is encoded once and the shown text is then decoded back from those bytes, so
    // characters GBK cannot hold appear as they were encoded.
    setGbkContent(toGbk(content));
}

void EditBox::setTextColor(const QColor& color) {
    m_textColor = color;
    applyColors();
}

void EditBox::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    applyColors();
}

void EditBox::setCharHeight(int height) {
    m_charHeight = height;
    applyFont();
}

void EditBox::setFontWeight(int weight) {
    m_fontWeight = weight;
    applyFont();
}

void EditBox::applyFont() {
    setFont(controlFont(m_charHeight, m_fontWeight));
}

// The same colours in every state: a disabled box still shows its text as given.
void EditBox::applyColors() {
    const QColor background = effectiveColor(m_backgroundColor);
    // Base fills the field itself and Window the area around it, so both get the background.
    setPaletteColors(this, {{QPalette::Text, m_textColor},
                            {QPalette::Base, background},
                            {QPalette::Window, background}});
}

}  // namespace controls
