// The date-and-time strip, driven by the window's timer with the time the test sets, and the
// order button's message.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/timer_control.h"
#include "quotation/quotation.h"
#include "quotation/quotation_window.h"
#include "quotation_window_fixture.h"

namespace quotationtest {
namespace {

class Clock : public QuotationWindowTest {
  protected:
    // Returns the six strip captions in order year, month, day, hour, minute, second, so indices 4
    // and 5 are minute and second in the messages below.
    std::vector<std::string> strip() {
        std::vector<std::string> shown;
        for (const char* label :
             {"标签时间年", "标签时间月", "标签时间日", "标签时间时", "标签时间分", "标签时间秒"})
            shown.push_back(caption(label));
        return shown;
    }
};

TEST_F(Clock, ShowsTheYearAndTwoDigitFieldsAndRollsOverAtMidnight) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::vector<std::string> shown;
    };
    // The last two cases are one second apart across midnight and the year's end, so the strip has
    // to roll every field over on a single tick.
    const Case cases[] = {
        {2026, 1, 2, 9, 5, 3, {"2026", "01", "02", "09", "05", "03"}},
        {2025, 12, 31, 23, 59, 59, {"2025", "12", "31", "23", "59", "59"}},
        {2026, 1, 1, 0, 0, 0, {"2026", "01", "01", "00", "00", "00"}},
    };
    // The window's timer reads clockTime on each tick, so changing it below only shows once a tick
    // has come.
    openWindow();
    for (const Case& c : cases) {
        // The result is dereferenced without a check, so every case must be a valid date.
        clockTime = *runtime::makeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // Polls for up to two seconds, because the strip changes only when the timer ticks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return strip() == c.shown; }, 2000))
            << c.shown[3] << ":" << c.shown[4] << ":" << c.shown[5];
    }
    // Checked once after all cases, since only the number captions are rewritten.
    EXPECT_EQ(caption("标签时间1"), "年") << "the unit labels stay";
}

// With the system's clock: read right after each tick, the strip shows the second that has begun
// by the precise clock, not the one before it.
TEST_F(Clock, EachTickShowsTheSecondItCameIn) {
    // The window now reads the real clock, so the expected texts are computed from that clock at
    // each tick.
    systemClock = true;
    openWindow();
    std::vector<std::string> late;
    int ticks = 0;
    // Connected after the window's own handler, so it runs once the strip has been written.
    QObject::connect(&control<controls::TimerControl>("时钟1"), &controls::TimerControl::tick, [&] {
        const auto now = runtime::Clock::now();
        // Uses the same clockTexts conversion as the window, so the test compares which second is
        // shown, not how it is formatted.
        const auto texts = quotation::clockTexts(runtime::localDateTime(now));
        std::vector<std::string> expected;
        for (const runtime::Text& text : texts) expected.push_back(utf8(text));
        const std::vector<std::string> shown = strip();
        // A mismatch is kept as shown minute:second followed by expected minute:second, so the
        // failure message shows how far behind the strip was.
        if (shown != expected)
            late.push_back(shown[4] + ":" + shown[5] + " at " + expected[4] + ":" + expected[5]);
        ++ticks;
    });
    // Waits up to ten seconds for six ticks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 6; }, 10000)) << ticks << " ticks";
    EXPECT_TRUE(late.empty()) << late.size() << " of " << ticks << " ticks, first "
                              << (late.empty() ? "" : late.front());
}

class OrderButton : public QuotationWindowTest {};

TEST_F(OrderButton, AnswersThatOrderingComesInTheNextVersion) {
    struct Seen {
        QString title, text;
        // Defaults are the opposite of every expected value, so an unrecorded box could not pass
        // the checks.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QMessageBox::StandardButtons buttons;
        bool owned = true;
    };
    openWindow();
    // Two rounds, so the box must come back on a second click, not only the first.
    for (int round = 0; round < 2; ++round) {
        Seen seen;
        bool answered = false;
        QTimer poll;
        // click() blocks inside the message box's own event loop, so this timer fires within that
        // loop. It finds the active modal box, records it, and presses Ok, and that lets click()
        // return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            poll.stop();
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                    box->parentWidget() != nullptr};
            box->button(QMessageBox::Ok)->click();
            answered = true;
        });
        poll.start(10);
        click("按钮下单");  // returns when the box has been answered
        // Stops the round if no modal box appeared, since the other checks would then read
        // defaults.
        ASSERT_TRUE(answered);
        EXPECT_EQ(seen.title, QStringLiteral("信息："));
        EXPECT_EQ(seen.text, QStringLiteral("等下个版本吧"));
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.buttons, QMessageBox::Ok);
        EXPECT_FALSE(seen.owned);
    }
}

}  // namespace
}  // namespace quotationtest
