// TimerControl: a timer that can stand in a window definition. It is a widget without any
// appearance (hidden, transparent for the mouse) holding a QTimer; tick() comes every period
// milliseconds while the period is above 0.
//
// Periods shorter than kShortestInterval tick first after kShortestInterval milliseconds and then
// once just after each whole second of the system clock: the window asks for 1 ms but only shows
// whole seconds, so a tick within a second would change nothing, and the idle window wakes once a
// second instead of twenty times.
#pragma once

#include <QTimer>
#include <QWidget>

namespace controls {

class TimerControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int period READ period WRITE setPeriod)

  public:
    static constexpr int kShortestInterval = 50;

    explicit TimerControl(QWidget* parent = nullptr);

    int period() const { return m_period; }
    // A negative period counts as 0; writing the current period does nothing; otherwise the
    // timer stops and, for a period above 0, starts again.
    void setPeriod(int milliseconds);

    bool isTicking() const { return m_timer.isActive(); }
    int effectiveInterval() const { return m_timer.interval(); }
    int remainingTime() const { return m_timer.remainingTime(); }

    // Milliseconds from a time (milliseconds since the epoch) to the next whole second: 1 to 1000.
    static int untilNextSecond(qint64 msecsSinceEpoch);

  signals:
    void tick();

  private:
    void timeout();

    QTimer m_timer;
    int m_period = 0;
};

}  // namespace controls
