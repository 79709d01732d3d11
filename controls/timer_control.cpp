#include "controls/timer_control.h"

#include <chrono>

#include "runtime/datetime.h"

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

// Aimed again at every tick, before the tick is handled, from the clock the window reads the
// time from: a tick that came a little early (the handler may still read the old second) is
// followed at once by the one in the new second, and a clock set forward or back is followed
// within a second.
void TimerControl::timeout() {
    if (m_timer.isSingleShot()) {
        const auto sinceEpoch = runtime::Clock::now().time_since_epoch();
        m_timer.start(untilNextSecond(
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count()));
    }
    emit tick();
}

int TimerControl::untilNextSecond(qint64 msecsSinceEpoch) {
    const qint64 intoSecond = ((msecsSinceEpoch % 1000) + 1000) % 1000;
    return int(1000 - intoSecond);
}

}  // namespace controls
