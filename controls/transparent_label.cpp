/*
 * Decodes the caption once into m_shown for drawing and redraws it with an offset copy for the
 * chosen text effect. Each setter that can change the caption's width reaches fitCaption, which
 * for a wholeCaption label in a container measures the one-line width, widens the rectangle into
 * the row's free span and steps the font down until the caption fits. The colour setter only
 * repaints. m_design and m_fitted record a widening, so designGeometry hands the next fit the
 * rectangle from before it rather than the widened one.
 */
#include "controls/transparent_label.h"

#include <QAccessible>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <cmath>

#include "controls/control_accessibility.h"
#include "controls/control_look.h"
#include "controls/gbk_text.h"
#include "controls/shape_box.h"

namespace controls {

namespace {

// The smallest font a label shrinks to for its whole caption.
constexpr int kSmallestPixelSize = 6;

// The container's area inside its frame or outline.
QRect innerRect(const QWidget& container) {
    // For a group box the style's frame rectangle is used, narrowed by one line width at left and
    // right; its top and bottom stay as the style gives them.
    if (const auto* box = qobject_cast<const QGroupBox*>(&container)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxFrame, box);
        return frame.adjusted(option.lineWidth, 0, -option.lineWidth, 0);
    }
    // A shape box loses its outline width on every side, or nothing when it has no outline.
    if (const auto* shape = qobject_cast<const ShapeBox*>(&container)) {
        const int outline =
            shape->outlineStyle() == ShapeBox::NoOutline ? 0 : shape->outlineWidth();
        return shape->rect().adjusted(outline, outline, -outline, -outline);
    }
    return container.contentsRect();
}

}  // namespace

// fitCaption does nothing here, since m_wholeCaption starts false.
TransparentLabel::TransparentLabel(QWidget* parent) : QWidget(parent) {
    installControlAccessibility();
    applyFont();
}

void TransparentLabel::setGbkCaption(const runtime::Text& caption) {
    if (caption == m_caption) return;  // fitting and announcing the same caption shows nothing new
    // The old text is kept for the text-update event sent at the end.
    const QString before = m_shown;
    m_caption = caption;
    m_shown = fromGbk(caption);
    fitCaption();
    update();
    // The name change is announced only while no accessible name is set; the text change at
    // position 0 is announced every time.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleTextUpdateEvent event(this, 0, before, m_shown);
    QAccessible::updateAccessibility(&event);
}

// The comparison in setGbkCaption is made on the converted text.
void TransparentLabel::setCaption(const QString& caption) {
    setGbkCaption(toGbk(caption));
}

// A colour does not change the caption's width, so there is no refit.
void TransparentLabel::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

void TransparentLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    fitCaption();
    update();
}

void TransparentLabel::setWordWrap(bool on) {
    m_wordWrap = on;
    fitCaption();
    update();
}

void TransparentLabel::setTextEffect(TextEffect effect) {
    m_effect = effect;
    fitCaption();
    update();
}

// applyFont restores the unshrunk font before refitting, so a font shrunk by an earlier fit does
// not carry over.
void TransparentLabel::setWholeCaption(bool on) {
    m_wholeCaption = on;
    applyFont();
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
    fitCaption();
    update();
}

// While the geometry is still the one the last fit took, the saved rectangle is the design; once
// anything else has moved or resized the label, its current geometry counts as the design.
QRect TransparentLabel::designGeometry() const {
    return m_fitted.isValid() && geometry() == m_fitted ? m_design : geometry();
}

// The width the caption's one line takes, its ink and the offset of the text effect included, and
// one pixel more for the antialiased edges of glyphs that do not start or end on a whole pixel.
int TransparentLabel::captionWidth(const QFont& font) const {
    // Shadow draws 2 pixels off, Raised and Sunken 1. For example, 40.3 pixels of ink in Shadow
    // give 41 + 1 + 2 = 44.
    const QFontMetricsF metrics(font);
    const int offset = m_effect == Shadow ? 2 : (m_effect == NoEffect ? 0 : 1);
    const qreal ink =
        qMax(metrics.horizontalAdvance(m_shown), metrics.boundingRect(m_shown).width());
    return int(std::ceil(ink)) + 1 + offset;
}

// From the right edge of the nearest control to the left to the left edge of the nearest one to
// the right, among the controls that share rows of pixels with the label, within the container.
// Controls that overlap the label's own rectangle do not limit it.
std::pair<int, int> TransparentLabel::freeSpanOfRow(const QRect& design) const {
    // The right bound is exclusive. Siblings are counted whether they are visible or not.
    const QRect inner = innerRect(*parentWidget());
    int left = inner.left();
    int right = inner.right() + 1;
    for (const QObject* child : parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other == nullptr || other == this || other->isWindow()) continue;
        const QRect area = other->geometry();
        if (area.bottom() < design.top() || area.top() > design.bottom()) continue;
        if (area.right() < design.left()) left = qMax(left, area.right() + 1);
        if (area.left() > design.right()) right = qMin(right, area.left());
    }
    // The span is stretched to contain the design itself, so neighbours or the inner edge never
    // make it narrower than the label already is.
    return {qMin(left, design.left()), qMax(right, design.right() + 1)};
}

void TransparentLabel::fitCaption() {
    if (!m_wholeCaption || parentWidget() == nullptr) return;
    const QRect design = designGeometry();
    QFont font = controlFont(m_charHeight, m_fontWeight);
    // A font set in points reports a pixel size of -1; the resolved pixel size lets the loop below
    // step down one pixel at a time.
    if (font.pixelSize() <= 0) font.setPixelSize(QFontInfo(font).pixelSize());
    QRect shown = design;
    // Wrapped text needs 0, so it is never widened or shrunk.
    const int needed = m_wordWrap ? 0 : captionWidth(font);
    if (needed > design.width()) {
        const auto [left, right] = freeSpanOfRow(design);
        const int width = qMin(needed, right - left);
        int x = design.left();
        const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
        // Centred text keeps its centre and right-aligned text its right edge. For example, left
        // 100, width 60 and needed 80 centred give x = 90; qBound then pulls x to 95 if the span
        // starts at 95.
        if (horizontal & Qt::AlignHCenter) x = design.left() + (design.width() - width) / 2;
        if (horizontal & Qt::AlignRight) x = design.right() + 1 - width;
        x = qBound(left, x, right - width);
        shown = QRect(x, design.top(), width, design.height());
        // At 6 pixels the loop stops even when the caption is still too wide.
        while (captionWidth(font) > width && font.pixelSize() > kSmallestPixelSize)
            font.setPixelSize(font.pixelSize() - 1);
    }
    setFont(font);
    // With nothing widened, both rectangles are cleared, so designGeometry falls back to the live
    // geometry.
    if (shown == design) {
        m_design = m_fitted = QRect();
    } else {
        m_design = design;
        m_fitted = shown;
    }
    if (geometry() != shown) setGeometry(shown);
}

// This ignores word wrap and the effect offset.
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
                                  const QColor& color) const {
    painter.setPen(color);
    painter.drawText(rect().translated(offset), textFlags(), m_shown);
}

// What is drawn first lies underneath. For Raised, white shows below and right of the text; for
// Sunken, white shows above and left.
void TransparentLabel::paintEvent(QPaintEvent*) {
    if (m_shown.isEmpty()) return;
    QPainter painter(this);
    switch (m_effect) {
        case NoEffect:
            drawTextAt(painter, {0, 0}, m_textColor);
            break;
        case Raised:
            drawTextAt(painter, {1, 1}, Qt::white);
            drawTextAt(painter, {0, 0}, m_textColor);
            break;
        case Sunken:
            drawTextAt(painter, {0, 0}, Qt::white);
            drawTextAt(painter, {1, 1}, m_textColor);
            break;
        case Shadow:
            drawTextAt(painter, {2, 2}, Qt::black);
            drawTextAt(painter, {0, 0}, m_textColor);
            break;
    }
}

}  // namespace controls
