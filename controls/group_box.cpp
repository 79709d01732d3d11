#include "controls/group_box.h"

#include <QStyleOptionGroupBox>

#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

GroupBox::GroupBox(QWidget* parent)
    : QGroupBox(parent), m_kept(this, 1, [this] { return frameLook(); }) {
    setAutoFillBackground(true);
    applyColours();
    applyFont();
}

void GroupBox::setGbkCaption(const runtime::Text& caption) {
    m_caption = caption;
    setTitle(fromGbk(caption));
}

// A child over the frame (a button pressed, a list closed over it) has the frame painted again
// behind it each time it changes, and the style draws the whole frame and its title for every
// such piece. The box's drawing is kept instead, over an opaque background.
void GroupBox::paintEvent(QPaintEvent* event) {
    if (!m_kept.paint(*event)) QGroupBox::paintEvent(event);
}

std::optional<GroupBox::FrameLook> GroupBox::frameLook() const {
    if (!autoFillBackground() || !palette().brush(backgroundRole()).isOpaque()) return {};
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return FrameLook{
        .size = size(),
        .state = option.state,
        .palette = option.palette.cacheKey(),
        .title = option.text,
        .font = font(),
        .direction = option.direction,
        .features = int(option.features),
        .alignment = int(option.textAlignment),
        .style = style(),
        .pixelRatio = devicePixelRatioF(),
    };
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
