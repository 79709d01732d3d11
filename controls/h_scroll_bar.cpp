#include "controls/h_scroll_bar.h"

#include <algorithm>

namespace controls {

HScrollBar::HScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setCursor(Qt::PointingHandCursor);
    // "Scroll here" would move the thumb without passing through the user-action rules.
    setContextMenuPolicy(Qt::NoContextMenu);
    setPageChange(10);
    setLineChange(1);
    applyRange();
    connect(this, &QAbstractSlider::actionTriggered, this, &HScrollBar::takeUserAction);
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
    const int value = int(std::clamp<qint64>(valueForAction(action), minimum(), maximum()));
    setSliderPosition(value);
    if (value == m_position) return;
    m_position = value;
    emit positionChanged();
}

}  // namespace controls
