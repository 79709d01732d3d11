#include "controls/timer_control.h"

namespace controls {

TimerControl::TimerControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimerControl::tick);
}

void TimerControl::setPeriod(int milliseconds) {
    const int period = qMax(0, milliseconds);
    if (period == m_period) return;
    m_period = period;
    m_timer.stop();
    if (period > 0) m_timer.start(qMax(period, kShortestInterval));
}

}  // namespace controls
