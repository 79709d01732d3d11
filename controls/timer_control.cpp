#include "controls/timer_control.h"

#include <QDateTime>

namespace controls {

TimerControl::TimerControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(&m_timer, &QTimer::timeout, this, &TimerControl::timeout);
}

void TimerControl::setPeriod(int milliseconds) {
    const int period = qMax(0, milliseconds);
    if (period == m_period) return;
    m_period = period;
    m_timer.stop();
    if (period == 0) return;
    // A whole-second tick is aimed at its second: a coarse timer may come a few percent early.
    const bool wholeSeconds = period < kShortestInterval;
    m_timer.setSingleShot(wholeSeconds);
    m_timer.setTimerType(wholeSeconds ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_timer.start(qMax(period, kShortestInterval));
}

// Aimed again from the system clock at every tick, so a tick that came a little early is followed
// at once by the one in the new second, and a clock set forward or back is followed within a
// second.
void TimerControl::timeout() {
    if (m_timer.isSingleShot()) m_timer.start(untilNextSecond(QDateTime::currentMSecsSinceEpoch()));
    emit tick();
}

int TimerControl::untilNextSecond(qint64 msecsSinceEpoch) {
    const qint64 intoSecond = ((msecsSinceEpoch % 1000) + 1000) % 1000;
    return int(1000 - intoSecond);
}

}  // namespace controls
