#include "controls/group_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRectF>
#include <QStyleOptionGroupBox>

#include "controls/control_look.h"
#include "controls/gbk_text.h"

namespace controls {

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    setAutoFillBackground(true);
    applyColours();
    applyFont();
}

void GroupBox::setCaption(const runtime::Text& caption) {
    m_caption = caption;
    setTitle(fromGbk(caption));
}

// A child over the frame (a button pressed, a list closed over it) has the frame painted again
// behind it each time it changes, and the style draws the whole frame and its title for every
// such piece. The box is drawn once instead, kept for as long as it looks the same, and each
// piece is copied from it. A box that does not look as kept is painted by the style, and drawn
// to be kept once the painting is over (a widget cannot be drawn while it paints). Over a
// background that is not opaque the style always paints.
void GroupBox::paintEvent(QPaintEvent* event) {
    if (m_drawingFrame || !keepsFrame()) {
        QGroupBox::paintEvent(event);
        return;
    }
    if (!(frameLook() == m_frameLook)) {
        QGroupBox::paintEvent(event);
        keepFrameLater();
        return;
    }
    const QRect piece = event->rect();
    const qreal ratio = m_frame.devicePixelRatio();
    QPainter painter(this);
    painter.drawPixmap(piece.topLeft(), m_frame,
                       QRectF(QPointF(piece.topLeft()) * ratio, QSizeF(piece.size()) * ratio));
}

bool GroupBox::keepsFrame() const {
    return autoFillBackground() && palette().brush(backgroundRole()).isOpaque();
}

GroupBox::FrameLook GroupBox::frameLook() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return {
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

void GroupBox::keepFrameLater() {
    if (m_frameQueued) return;
    m_frameQueued = true;
    QMetaObject::invokeMethod(this, &GroupBox::keepFrame, Qt::QueuedConnection);
}

// The box drawn by its own painting, background and all, without its children.
void GroupBox::keepFrame() {
    m_frameQueued = false;
    if (!keepsFrame()) return;
    const FrameLook look = frameLook();
    QPixmap frame(size() * look.pixelRatio);
    frame.setDevicePixelRatio(look.pixelRatio);
    m_drawingFrame = true;
    render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    m_drawingFrame = false;
    m_frame = std::move(frame);
    m_frameLook = look;
}

void GroupBox::setCaptionString(const QString& caption) {
    setCaption(toGbk(caption));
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
