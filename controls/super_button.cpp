/*
 * Paints a flat button in one of three states, pressed, hot or normal, each with its own face and
 * text colour. A hot or pressed button gets a one-pixel raised or sunken frame. Hover, activation
 * and enable changes schedule repaints, and the opaque-paint attribute follows whether every face
 * colour is fully opaque.
 */
#include "controls/super_button.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

namespace {
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
}

SuperButton::SuperButton(QWidget* parent) : QAbstractButton(parent) {
    // Hover events feed the Hot state; without this no HoverEnter or HoverLeave would arrive.
    setAttribute(Qt::WA_Hover);
    applyFont();
    updateOpaqueness();
}

void SuperButton::setGbkCaption(const runtime::Text& caption) {
    m_caption = caption;
    setText(fromGbk(caption));
}

void SuperButton::setCaption(const QString& caption) {
    setGbkCaption(toGbk(caption));
}

void SuperButton::setCharHeight(int height) {
    m_charHeight = height;
    applyFont();
}

void SuperButton::setFontWeight(int weight) {
    m_fontWeight = weight;
    applyFont();
}

void SuperButton::applyFont() {
    setFont(controlFont(m_charHeight, m_fontWeight));
}

void SuperButton::setColor(QColor& slot, const QColor& color) {
    slot = color;
    updateOpaqueness();
    update();
}

// Faces of opaque colours cover every pixel of the button, so what lies behind it need not be
// painted again each time the button changes.
void SuperButton::updateOpaqueness() {
    const auto opaque = [](const QColor& face) { return effectiveColor(face).alpha() == 255; };
    setAttribute(Qt::WA_OpaquePaintEvent, std::ranges::all_of(m_faceColors, opaque));
}

SuperButton::State SuperButton::state() const {
    if (isDown()) return State::Pressed;
    // A button in an inactive window is never hot, which is why activation changes repaint.
    if (underMouse() && isEnabled() && window()->isActiveWindow()) return State::Hot;
    return State::Normal;
}

QSize SuperButton::sizeHint() const {
    // One line of caption plus 8 by 6 pixels of room, even though the caption wraps when painted.
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(8, 6);
}

void SuperButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const State current = state();
    // The state's value indexes both colour arrays.
    const int index = static_cast<int>(current);
    painter.fillRect(rect(), effectiveColor(m_faceColors[index]));
    if (current != State::Normal) paintFrame(painter, current == State::Hot);
    paintCaption(painter, m_textColors[index]);
}

void SuperButton::paintFrame(QPainter& painter, bool raised) const {
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QRect r = rect();
    // Raised puts light on the top and left edges and shadow on the bottom and right; sunken swaps
    // them.
    painter.setPen(raised ? light : shadow);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(raised ? shadow : light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void SuperButton::paintCaption(QPainter& painter, const QColor& textColor) const {
    if (isEnabled()) {
        painter.setPen(textColor);
        painter.drawText(rect(), kCaptionFlags, text());
        return;
    }
    // Disabled text is embossed: a light copy one pixel down and right, with the dark caption over
    // it.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(rect().translated(1, 1), kCaptionFlags, text());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(rect(), kCaptionFlags, text());
}

void SuperButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

bool SuperButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
            update();
            break;
        default:
            break;
    }
    // The base handles the event first, so the opaque attribute is set again after polishing.
    const bool handled = QAbstractButton::event(event);
    if (event->type() == QEvent::Polish) updateOpaqueness();  // the style's polish clears it
    return handled;
}

}  // namespace controls
