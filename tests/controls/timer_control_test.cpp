/*
 * Checks TimerControl through its public calls. A positive period starts tick signals, and zero or
 * below stops them and reads back as 0. Writing the same period keeps the running countdown, while
 * a new period restarts it. Periods shorter than kShortestInterval tick on whole seconds, and the
 * control stays invisible inside a shown window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include <QDateTime>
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
    // Each stop value gets a fresh timer, and every expectation streams the value so a failure
    // names it.
    for (int stop : {0, -1, -1000}) {
        TimerControl timer;
        QSignalSpy ticks(&timer, &TimerControl::tick);
        timer.setPeriod(5);
        ASSERT_TRUE(ticks.wait(500));
        timer.setPeriod(stop);
        EXPECT_EQ(timer.period(), 0) << stop;
        EXPECT_FALSE(timer.isTicking()) << stop;
        ticks.clear();
        // The spy is cleared first, so only ticks arriving during the 100 ms after the stop are
        // counted.
        QTest::qWait(100);
        EXPECT_EQ(ticks.count(), 0) << stop;
    }
}

TEST(TimerControl, WritingTheCurrentPeriodDoesNotRestartIt) {
    TimerControl timer;
    timer.setPeriod(1000);
    QTest::qWait(300);
    timer.setPeriod(1000);
    // After about 300 ms of a 1000 ms period roughly 700 ms remain; a restart would put it back
    // near 1000.
    EXPECT_LT(timer.remainingTime(), 900);
}

TEST(TimerControl, ANewPeriodRestartsIt) {
    TimerControl timer;
    timer.setPeriod(1000);
    QTest::qWait(300);
    timer.setPeriod(2000);
    EXPECT_GT(timer.remainingTime(), 1500);
}

TEST(TimerControl, VeryShortPeriodsTickAtTheShortestIntervalThenAtEachWholeSecond) {
    TimerControl timer;
    timer.setPeriod(1);
    EXPECT_EQ(timer.effectiveInterval(), TimerControl::kShortestInterval);
    std::vector<qint64> aimedAt;  // the moment the next tick is aimed at, seen at each tick
    QObject::connect(&timer, &TimerControl::tick, [&] {
        aimedAt.push_back(QDateTime::currentMSecsSinceEpoch() + timer.remainingTime());
    });
    QTest::qWait(1100);
    ASSERT_GE(aimedAt.size(), 1u);
    EXPECT_LE(aimedAt.size(), 3u) << "one tick a second, not one every few milliseconds";
    for (const qint64 aimed : aimedAt) {
        // Signed distance to the nearest whole second: aimed 12003 gives 12503 % 1000 - 500 = 3,
        // aimed 11998 gives 498 - 500 = -2.
        const qint64 offSecond = (aimed + 500) % 1000 - 500;
        EXPECT_LE(std::abs(offSecond), 5) << aimed;
    }
    timer.setPeriod(250);
    EXPECT_EQ(timer.effectiveInterval(), 250);
    timer.setPeriod(40);
    EXPECT_EQ(timer.effectiveInterval(), TimerControl::kShortestInterval);
}

TEST(TimerControl, TheNextWholeSecondIsOneToAThousandMillisecondsAway) {
    const std::pair<qint64, int> cases[] = {
        {0, 1000}, {1, 999}, {999, 1}, {1000, 1000}, {1'765'000'123'456, 544}, {-1, 1},
    };
    // At 1'765'000'123'456 the second is 456 ms old, so 544 remain; a time exactly on a second,
    // such as 0 or 1000, waits a full 1000.
    for (const auto& [at, until] : cases) EXPECT_EQ(TimerControl::untilNextSecond(at), until) << at;
}

TEST(TimerControl, HasNoAppearance) {
    QWidget window;
    TimerControl* timer = new TimerControl(&window);
    window.show();
    EXPECT_FALSE(timer->isVisible());
}

}  // namespace
