#include "controls/transparent_label.h"

#include <QAccessible>
#include <QPainter>

#include "controls/control_accessibility.h"
#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

TransparentLabel::TransparentLabel(QWidget* parent) : QWidget(parent) {
    installControlAccessibility();
    applyFont();
}

void TransparentLabel::setCaption(const runtime::Text& caption) {
    m_caption = caption;
    m_shown = fromGbk(caption);
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TransparentLabel::setCaptionString(const QString& caption) {
    setCaption(toGbk(caption));
}

void TransparentLabel::setTextColor(const QColor& colour) {
    m_textColour = colour;
    update();
}

void TransparentLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void TransparentLabel::setWordWrap(bool on) {
    m_wordWrap = on;
    update();
}

void TransparentLabel::setTextEffect(TextEffect effect) {
    m_effect = effect;
    update();
}

void TransparentLabel::setCharHeight(int height) {
    m_charHeight = height;
    applyFont();
}

void TransparentLabel::setFontWeight(int weight) {
    m_fontWeight = weight;
    applyFont();
}

void TransparentLabel::applyFont() {
    setFont(controlFont(m_charHeight, m_fontWeight));
    update();
}

QSize TransparentLabel::sizeHint() const {
    return fontMetrics().size(Qt::TextSingleLine, m_shown) + QSize(2, 2);
}

// Wrapped text runs from the top; a single line takes the vertical alignment.
int TransparentLabel::textFlags() const {
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    if (m_wordWrap) return int(horizontal | Qt::AlignTop) | Qt::TextWordWrap;
    Qt::Alignment vertical = m_alignment & Qt::AlignVertical_Mask;
    if (!vertical) vertical = Qt::AlignTop;
    return int(horizontal | vertical) | Qt::TextSingleLine;
}

void TransparentLabel::drawTextAt(QPainter& painter, const QPoint& offset,
                                  const QColor& colour) const {
    painter.setPen(colour);
    painter.drawText(rect().translated(offset), textFlags(), m_shown);
}

void TransparentLabel::paintEvent(QPaintEvent*) {
    if (m_shown.isEmpty()) return;
    QPainter painter(this);
    switch (m_effect) {
        case NoEffect:
            drawTextAt(painter, {0, 0}, m_textColour);
            break;
        case Raised:
            drawTextAt(painter, {1, 1}, Qt::white);
            drawTextAt(painter, {0, 0}, m_textColour);
            break;
        case Sunken:
            drawTextAt(painter, {0, 0}, Qt::white);
            drawTextAt(painter, {1, 1}, m_textColour);
            break;
        case Shadow:
            drawTextAt(painter, {2, 2}, Qt::black);
            drawTextAt(painter, {0, 0}, m_textColour);
            break;
    }
}

}  // namespace controls
