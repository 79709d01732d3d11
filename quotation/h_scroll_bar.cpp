#include "quotation/h_scroll_bar.h"

#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>

namespace quotation {

HScrollBar::HScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setCursor(Qt::PointingHandCursor);
    // "Scroll here" would move the thumb without passing through the user-action rules.
    setContextMenuPolicy(Qt::NoContextMenu);
    setPageChange(10);
    setLineChange(1);
    applyRange();
    connect(this, &QAbstractSlider::actionTriggered, this, &HScrollBar::takeUserAction);
    // Emitted before QAbstractSlider looks at whether the thumb moved.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { moveTo(sliderPosition()); });
}

void HScrollBar::setMinimumBound(int value) {
    m_minimum = value;
    applyRange();
}

void HScrollBar::setMaximumBound(int value) {
    m_maximum = value;
    applyRange();
}

void HScrollBar::applyRange() {
    setRange(qMin(m_minimum, m_maximum), qMax(m_minimum, m_maximum));
    showPosition();
}

void HScrollBar::setPosition(int value) {
    m_position = value;
    showPosition();
}

// The thumb stands at the position clamped into the range; the position itself stays as set.
void HScrollBar::showPosition() {
    setValue(qBound(minimum(), m_position, maximum()));
}

void HScrollBar::setPageChange(int value) {
    setPageStep(qBound(kSmallestChange, value, kLargestChange));
}

void HScrollBar::setLineChange(int value) {
    setSingleStep(qBound(kSmallestChange, value, kLargestChange));
}

qint64 HScrollBar::valueForAction(int action) const {
    const qint64 p = m_position;
    switch (action) {
        case SliderSingleStepSub:
            return p - singleStep();
        case SliderSingleStepAdd:
            return p + singleStep();
        case SliderPageStepSub:
            return p - pageStep();
        case SliderPageStepAdd:
            return p + pageStep();
        case SliderToMinimum:
            return minimum();
        case SliderToMaximum:
            return maximum();
        case SliderMove:
            return sliderPosition();
        default:
            return p;
    }
}

// Runs before QAbstractSlider applies the action: the slider position set here is the one
// the thumb takes.
void HScrollBar::takeUserAction(int action) {
    if (action == SliderNoAction) return;
    moveTo(valueForAction(action));
}

void HScrollBar::moveTo(qint64 value) {
    const int clamped = int(std::clamp<qint64>(value, minimum(), maximum()));
    setSliderPosition(clamped);
    if (clamped == m_position) return;
    m_position = clamped;
    emit positionChanged();
}

// Without a page size the style draws its smallest thumb; hit-testing uses the same option, so
// the thumb is grabbed where it is drawn.
void HScrollBar::initStyleOption(QStyleOptionSlider* option) const {
    QScrollBar::initStyleOption(option);
    option->pageStep = 0;
}

// Turning the wheel away (or tilting it left) is the left arrow, toward the user the right one.
void HScrollBar::wheelEvent(QWheelEvent* event) {
    static constexpr int kNotch = 120;
    const QPoint turn = event->angleDelta();
    m_wheelTurn += turn.y() != 0 ? turn.y() : turn.x();
    event->accept();
    while (m_wheelTurn >= kNotch || m_wheelTurn <= -kNotch) {
        const bool away = m_wheelTurn > 0;
        m_wheelTurn += away ? -kNotch : kNotch;
        triggerAction(away ? SliderSingleStepSub : SliderSingleStepAdd);
    }
}

}  // namespace quotation
