#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/timer_control.h"

using controls::TimerControl;

namespace {

TEST(TimerControl, TicksWhileThePeriodIsAboveZero) {
    TimerControl timer;
    QSignalSpy ticks(&timer, &TimerControl::tick);
    EXPECT_EQ(timer.period(), 0);
    EXPECT_FALSE(timer.isTicking());
    timer.setPeriod(1);
    EXPECT_EQ(timer.period(), 1);
    EXPECT_TRUE(ticks.wait(500));
}

TEST(TimerControl, ZeroOrANegativePeriodStopsTheTicks) {
    for (int stop : {0, -1, -1000}) {
        TimerControl timer;
        QSignalSpy ticks(&timer, &TimerControl::tick);
        timer.setPeriod(5);
        ASSERT_TRUE(ticks.wait(500));
        timer.setPeriod(stop);
        EXPECT_EQ(timer.period(), 0) << stop;
        EXPECT_FALSE(timer.isTicking()) << stop;
        ticks.clear();
        QTest::qWait(100);
        EXPECT_EQ(ticks.count(), 0) << stop;
    }
}

TEST(TimerControl, WritingTheCurrentPeriodDoesNotRestartIt) {
    TimerControl timer;
    timer.setPeriod(1000);
    QTest::qWait(300);
    timer.setPeriod(1000);
    EXPECT_LT(timer.remainingTime(), 900);
}

TEST(TimerControl, ANewPeriodRestartsIt) {
    TimerControl timer;
    timer.setPeriod(1000);
    QTest::qWait(300);
    timer.setPeriod(2000);
    EXPECT_GT(timer.remainingTime(), 1500);
}

TEST(TimerControl, VeryShortPeriodsTickAtTheShortestInterval) {
    TimerControl timer;
    timer.setPeriod(1);
    EXPECT_EQ(timer.effectiveInterval(), TimerControl::kShortestInterval);
    timer.setPeriod(250);
    EXPECT_EQ(timer.effectiveInterval(), 250);
}

TEST(TimerControl, HasNoAppearance) {
    QWidget window;
    TimerControl* timer = new TimerControl(&window);
    window.show();
    EXPECT_FALSE(timer->isVisible());
}

}  // namespace
