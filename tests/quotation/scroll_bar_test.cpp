#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include "quotation/h_scroll_bar.h"

using quotation::HScrollBar;

namespace {

// The scroll bar with the style option it paints and hit-tests with.
class ProbedBar : public HScrollBar {
  public:
    using HScrollBar::initStyleOption;

    // Fills the option the way the bar itself does, so the rectangle matches what is painted and
    // hit-tested even after the range or position changes.
    QRect partRect(QStyle::SubControl part) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    }
};

void turnWheel(QWidget& widget, QPoint angleDelta) {
    const QPointF at = QPointF(widget.rect().center());
    // Only the angle delta is set and the pixel delta is left empty; sendEvent delivers the event
    // synchronously, so the position can be read as soon as this returns.
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

class ScrollBarTest : public testing::Test {
  protected:
    // The spy is set up before the setters run, so a signal from any of them would show in the
    // counts; LeftArrowAtTheMinimumRaisesNothing starting from zero confirms none arrives.
    ScrollBarTest() : spy(&bar, &HScrollBar::positionChanged) {
        bar.setGeometry(10, 87, 280, 24);
        bar.setMinimumBound(0);
        bar.setMaximumBound(100);
        bar.setPageChange(10);
        bar.setLineChange(1);
        bar.setThumbDragging(true);
    }

    QPoint centreOf(QStyle::SubControl part) { return bar.partRect(part).center(); }

    void click(QStyle::SubControl part) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, centreOf(part));
    }

    // Press, move and release are sent one at a time so the spy can be read between them; for a
    // move, button is NoButton while buttons still holds the left button.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, bar.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    }

    // bar must be declared before spy: members are built in declaration order and the spy's
    // initialiser takes &bar.
    ProbedBar bar;
    QSignalSpy spy;
};

TEST_F(ScrollBarTest, LeftArrowAtTheMinimumRaisesNothing) {
    click(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bar.position(), 0);
}

TEST_F(ScrollBarTest, PageClickNearTheEndLandsOnTheMaximumOnce) {
    bar.setPosition(95);
    // 95 + 10 = 105 clamps to 100, which differs from 95: one signal. After that, every page or
    // arrow click clamps back to 100.
    click(QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(bar.position(), 100);
    click(QStyle::SC_ScrollBarAddPage);
    click(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(spy.count(), 1) << "already at the maximum";
}

TEST_F(ScrollBarTest, APositionBeyondTheMaximumIsKeptAndTheNextArrowComesBack) {
    bar.setPosition(150);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bar.position(), 150);
    // value() is the thumb's slider value, always inside the range, while position() keeps the 150
    // that was written.
    EXPECT_EQ(bar.value(), 100) << "the thumb stands at the maximum";
    click(QStyle::SC_ScrollBarSubLine);  // 149, clamped to 100, differs from 150
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(bar.position(), 100);

    bar.setPosition(150);
    click(QStyle::SC_ScrollBarAddLine);  // 151, clamped to 100
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(bar.position(), 100);
}

TEST_F(ScrollBarTest, ActionsStartFromThePositionNotFromTheThumb) {
    bar.setPosition(-30);                // thumb at 0
    click(QStyle::SC_ScrollBarAddPage);  // -20, clamped to 0, differs from -30
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(bar.position(), 0);
}

TEST_F(ScrollBarTest, HomeAndEndGoToTheBounds) {
    bar.setPosition(40);
    QTest::keyClick(&bar, Qt::Key_End);
    EXPECT_EQ(bar.position(), 100);
    QTest::keyClick(&bar, Qt::Key_Home);
    EXPECT_EQ(bar.position(), 0);
    // Home from 0 lands on 0 again, so the count stays at the two raised by End and the first
    // Home.
    QTest::keyClick(&bar, Qt::Key_Home);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(ScrollBarTest, TheThumbRaisesWhileDraggedWhenDraggingIsOn) {
    const QPoint thumb = centreOf(QStyle::SC_ScrollBarSlider);
    send(QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    // During a move the button is NoButton and buttons holds the left button, as in a real drag.
    send(QEvent::MouseMove, thumb + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    const int dragged = bar.position();
    EXPECT_GT(dragged, 0);
    send(QEvent::MouseButtonRelease, thumb + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(spy.count(), 1) << "released where it already was";
    EXPECT_EQ(bar.position(), dragged);
}

TEST_F(ScrollBarTest, WithoutThumbDraggingOnlyTheReleaseRaises) {
    bar.setThumbDragging(false);
    const QPoint thumb = centreOf(QStyle::SC_ScrollBarSlider);
    send(QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, thumb + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    // With dragging off, the thumb's movement is not passed on: the position stays 0 until the
    // release.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bar.position(), 0);
    send(QEvent::MouseButtonRelease, thumb + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_GT(bar.position(), 0);
}

TEST_F(ScrollBarTest, WritesByTheProgramRaiseNothing) {
    bar.setPosition(60);
    // Changing the bounds with the stored position outside them still raises nothing, and the
    // final write of 3 is kept as written.
    bar.setMaximumBound(20);
    bar.setMinimumBound(-5);
    bar.setPosition(3);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bar.position(), 3);
}

TEST_F(ScrollBarTest, TheRangeRunsFromTheSmallerToTheLargerBound) {
    bar.setMinimumBound(10);
    bar.setMaximumBound(-1);
    EXPECT_EQ(bar.minimumBound(), 10);
    EXPECT_EQ(bar.maximumBound(), -1);
    // Bounds are stored as written, but the slider's range runs from the smaller bound to the
    // larger, so End goes to 10 rather than to maximumBound().
    EXPECT_EQ(bar.minimum(), -1);
    EXPECT_EQ(bar.maximum(), 10);
    bar.setPosition(3);
    QTest::keyClick(&bar, Qt::Key_End);
    EXPECT_EQ(bar.position(), 10);
}

TEST_F(ScrollBarTest, PageAndLineChangeStayWithinOneTo32767) {
    const std::pair<int, int> cases[] = {
        {0, 1}, {-7, 1}, {1, 1}, {500, 500}, {32767, 32767}, {32768, 32767}, {1 << 30, 32767}};
    for (auto [written, kept] : cases) {
        bar.setPageChange(written);
        bar.setLineChange(written);
        EXPECT_EQ(bar.pageChange(), kept) << written;
        EXPECT_EQ(bar.lineChange(), kept) << written;
    }
}

TEST_F(ScrollBarTest, APositionNearTheIntegerLimitDoesNotOverflow) {
    bar.setPosition(std::numeric_limits<int>::max());
    bar.setLineChange(32767);
    // INT_MAX + 32767 would not fit in an int; the expectation is that the step still clamps to
    // the maximum 100, and likewise INT_MIN - 32767 to the minimum 0.
    click(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(bar.position(), 100);
    bar.setPosition(std::numeric_limits<int>::min());
    click(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(bar.position(), 0);
}

// The thumb is the style's small one, the same for every page change and range; the page change
// still moves the position on a track click.
TEST_F(ScrollBarTest, TheThumbIsSmallAndFixedWhateverThePageChange) {
    // The groove is measured once over the fixture's 0..100 range and is compared against later
    // on, which assumes it does not move when the range changes.
    const QRect groove = bar.partRect(QStyle::SC_ScrollBarGroove);
    const int thumb = bar.partRect(QStyle::SC_ScrollBarSlider).width();
    EXPECT_LE(thumb, groove.width() / 6);
    struct Case {
        int maximum, pageChange;
    };
    for (const Case& c :
         {Case{2, 10}, Case{0, 10}, Case{100, 1}, Case{100, 32767}, Case{1, 1}, Case{30000, 10}}) {
        bar.setMaximumBound(c.maximum);
        bar.setPageChange(c.pageChange);
        if (c.maximum == 0) continue;  // one row: nothing to step through
        EXPECT_EQ(bar.partRect(QStyle::SC_ScrollBarSlider).width(), thumb)
            << c.maximum << " " << c.pageChange;
    }
    bar.setMaximumBound(2);
    bar.setPageChange(10);
    bar.setPosition(0);
    // 0 + 10 clamps to 2, the maximum, so the thumb must end flush with the groove's right edge.
    click(QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(bar.position(), 2);
    EXPECT_EQ(bar.partRect(QStyle::SC_ScrollBarSlider).right(), groove.right())
        << "the thumb at the far right";
}

// One notch of the wheel does what one arrow click does from the same stored position: the same
// new position, and position changed raised exactly when the click raises it.
TEST_F(ScrollBarTest, OneWheelNotchIsOneArrowClick) {
    struct Case {
        int position, lineChange;
        bool away;  // away from the user: the left arrow
    };
    // {100, 1, false} and {0, 1, true} raise nothing; {3, 32767, true} clamps 3 - 32767 to 0;
    // {150, 1, *} and {-30, 1, *} step from the stored value outside the range before clamping.
    const Case cases[] = {{0, 1, true},    {0, 1, false},   {50, 1, true},   {50, 1, false},
                          {100, 1, false}, {95, 10, false}, {150, 1, true},  {150, 1, false},
                          {-30, 1, true},  {-30, 1, false}, {3, 32767, true}};
    for (const Case& c : cases) {
        bar.setLineChange(c.lineChange);
        bar.setPosition(c.position);
        spy.clear();
        click(c.away ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
        const int clicked = bar.position();
        const qsizetype clickEvents = spy.count();

        bar.setPosition(c.position);
        spy.clear();
        // A positive vertical angle delta (wheel turned away from the user) acts like the left
        // arrow; 120 is one notch.
        turnWheel(bar, QPoint(0, c.away ? 120 : -120));
        EXPECT_EQ(bar.position(), clicked) << c.position << " " << c.lineChange << " " << c.away;
        EXPECT_EQ(bar.value(), clicked) << "the thumb follows";
        EXPECT_EQ(spy.count(), clickEvents) << c.position << " " << c.lineChange << " " << c.away;
    }
}

TEST_F(ScrollBarTest, TheWheelCountsWholeNotches) {
    struct Case {
        std::vector<QPoint> turns;
        int position;
        qsizetype events;
    };
    // Partial deltas add up inside the bar: -90 + 90 + -60 leaves half a notch, so nothing moves.
    // With the fresh bar's settings each notch is one step, as 50 becoming 52 after two notches
    // shows.
    const Case cases[] = {
        {{{0, -240}}, 52, 2},           // two notches in one turn
        {{{0, -60}}, 50, 0},            // half a notch moves nothing
        {{{0, -60}, {0, -60}}, 51, 1},  // two halves are a notch
        {{{0, -90}, {0, 90}, {0, -60}}, 50, 0},
        {{{120, 0}}, 49, 1},  // a tilt to the left
        {{{-120, 0}}, 51, 1},
    };
    for (const Case& c : cases) {
        // A new bar for every case keeps one case's leftover partial delta from adding to the
        // next.
        ProbedBar fresh;
        fresh.setGeometry(10, 87, 280, 24);
        fresh.setPosition(50);
        QSignalSpy raised(&fresh, &HScrollBar::positionChanged);
        for (QPoint turn : c.turns) turnWheel(fresh, turn);
        EXPECT_EQ(fresh.position(), c.position) << c.turns.size();
        EXPECT_EQ(raised.count(), c.events) << c.turns.size();
    }
}

// A track click right after a load stores 10 on a three-row table: the thumb stands at the far
// right, and releasing it there takes that position.
TEST_F(ScrollBarTest, ReleasingTheThumbUnmovedTakesItsPositionWhenTheStoredOneIsOutside) {
    for (bool dragging : {true, false}) {
        bar.setThumbDragging(dragging);
        bar.setMaximumBound(2);
        // 10 lies beyond the maximum 2, so the thumb is drawn at 2, at the far right.
        bar.setPosition(10);
        spy.clear();
        // The thumb point is read once and reused for the second press: the thumb stays at value 2
        // throughout, so it has not moved.
        const QPoint thumb = centreOf(QStyle::SC_ScrollBarSlider);
        send(QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, thumb, Qt::LeftButton, Qt::NoButton);
        // In both modes the release adopts the thumb's value 2 because it differs from the stored
        // 10; the second release finds 2 already stored and raises nothing.
        EXPECT_EQ(spy.count(), 1) << dragging;
        EXPECT_EQ(bar.position(), 2) << dragging;

        send(QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, thumb, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(spy.count(), 1) << "released where the stored position is: " << dragging;
    }
}

TEST_F(ScrollBarTest, ThePointerOverItIsAPointingHand) {
    EXPECT_EQ(bar.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
