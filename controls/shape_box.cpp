/*
 * Paints a container's background, then one rectangle or rounded rectangle, with a pen and brush
 * built from stored style fields. Each setter stores its field and schedules a repaint.
 */
#include "controls/shape_box.h"

#include <QPainter>
#include <QPen>

#include "controls/control_accessibility.h"
#include "controls/control_look.h"

namespace controls {

ShapeBox::ShapeBox(QWidget* parent) : QWidget(parent) {
    installControlAccessibility();
    // paintEvent fills the whole rectangle first, so nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShapeBox::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void ShapeBox::setShape(Shape shape) {
    m_shape = shape;
    update();
}

void ShapeBox::setOutlineStyle(OutlineStyle style) {
    m_outlineStyle = style;
    update();
}

void ShapeBox::setOutlineWidth(int width) {
    // A width of 0 or less is kept as 1, so shapeRect insets by at least half a pixel whenever
    // there is an outline.
    m_outlineWidth = qMax(1, width);
    update();
}

void ShapeBox::setOutlineColor(const QColor& color) {
    m_outlineColor = color;
    update();
}

void ShapeBox::setFillStyle(FillStyle style) {
    m_fillStyle = style;
    update();
}

void ShapeBox::setFillColor(const QColor& color) {
    m_fillColor = color;
    update();
}

QPen ShapeBox::outlinePen() const {
    if (m_outlineStyle == NoOutline) return Qt::NoPen;
    QPen pen(m_outlineColor, m_outlineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    if (m_outlineStyle == DashOutline) pen.setStyle(Qt::DashLine);
    if (m_outlineStyle == DotOutline) pen.setStyle(Qt::DotLine);
    return pen;
}

// The outline lies inside the box: the pen's centre line runs half a pen width in.
QRectF ShapeBox::shapeRect() const {
    if (m_outlineStyle == NoOutline) return QRectF(rect());
    const qreal inset = m_outlineWidth / 2.0;
    // Width 3 on a 100x50 box gives the rectangle from (1.5, 1.5), 97 by 47.
    return QRectF(rect()).adjusted(inset, inset, -inset, -inset);
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), effectiveColor(m_background));
    painter.setPen(outlinePen());
    painter.setBrush(m_fillStyle == SolidFill ? QBrush(m_fillColor) : QBrush(Qt::NoBrush));
    // The background is painted even when there is no shape.
    if (m_outlineStyle == NoOutline && m_fillStyle == NoFill) return;
    const QRectF r = shapeRect();
    if (m_shape == RoundedRectangle) {
        // The corner ellipse is a fifth of the box's width by a fifth of its height.
        painter.setRenderHint(QPainter::Antialiasing);
        // The radii are half the ellipse: width 103 gives 103/5 = 20, so a radius of 10.
        painter.drawRoundedRect(r, width() / 5 / 2.0, height() / 5 / 2.0);
    } else {
        painter.drawRect(r);
    }
}

}  // namespace controls
