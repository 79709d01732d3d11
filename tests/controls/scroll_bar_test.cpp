/*
 * Checks HScrollBar, a horizontal bar that keeps its own position apart from the value its thumb
 * shows. The thumb shows the position clamped to a range taken from the two bounds, whichever
 * order they come in. Each test drives the bar with real mouse clicks, drags and keys, then counts
 * positionChanged through the spy. Together the tests fix the rules: only user actions raise the
 * signal, and only when the position really changes. An action starts from the stored position,
 * not the thumb, and the result is clamped, overflow included.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "controls/h_scroll_bar.h"

using controls::HScrollBar;

namespace {

class ScrollBarTest : public testing::Test {
  protected:
    // The spy is made in the initializer list, so it watches every positionChanged from the first
    // action in each test.
    ScrollBarTest() : spy(&bar, &HScrollBar::positionChanged) {
        bar.setGeometry(10, 87, 280, 24);
        bar.setMinimumBound(0);
        bar.setMaximumBound(100);
        bar.setPageChange(10);
        bar.setLineChange(1);
        bar.setThumbDragging(true);
    }

    // The option copies the bar's current range, steps and slider position, so the style places
    // the thumb and page areas where they are now drawn.
    QPoint centreOf(QStyle::SubControl part) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.subControls = QStyle::SC_All;
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
    }

    void click(QStyle::SubControl part) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, centreOf(part));
    }

    // Sends the event directly so that the held buttons during a move can be set, which mouseClick
    // does not offer.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, bar.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    }

    HScrollBar bar;
    QSignalSpy spy;
};

// At position 0 a step left clamps back to 0, so nothing changes and nothing is raised.
TEST_F(ScrollBarTest, LeftArrowAtTheMinimumRaisesNothing) {
    click(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bar.position(), 0);
}

// 95 plus a page of 10 clamps to 100; further page and line clicks clamp to 100 again and raise
// nothing.
TEST_F(ScrollBarTest, PageClickNearTheEndLandsOnTheMaximumOnce) {
    bar.setPosition(95);
    click(QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(bar.position(), 100);
    click(QStyle::SC_ScrollBarAddPage);
    click(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(spy.count(), 1) << "already at the maximum";
}

// A position written by the program may lie outside the range; only the thumb is clamped.
TEST_F(ScrollBarTest, APositionBeyondTheMaximumIsKeptAndTheNextArrowComesBack) {
    bar.setPosition(150);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bar.position(), 150);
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

// Home when already at 0 changes nothing, so the count stays at two, from End and the first Home.
TEST_F(ScrollBarTest, HomeAndEndGoToTheBounds) {
    bar.setPosition(40);
    QTest::keyClick(&bar, Qt::Key_End);
    EXPECT_EQ(bar.position(), 100);
    QTest::keyClick(&bar, Qt::Key_Home);
    EXPECT_EQ(bar.position(), 0);
    QTest::keyClick(&bar, Qt::Key_Home);
    EXPECT_EQ(spy.count(), 2);
}

// With dragging on, the move raises the signal while the thumb is still held.
TEST_F(ScrollBarTest, TheThumbRaisesWhileDraggedWhenDraggingIsOn) {
    const QPoint thumb = centreOf(QStyle::SC_ScrollBarSlider);
    send(QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, thumb + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    const int dragged = bar.position();
    EXPECT_GT(dragged, 0);
    send(QEvent::MouseButtonRelease, thumb + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    // The release lands on the position the move already set, so it raises nothing more.
    EXPECT_EQ(spy.count(), 1) << "released where it already was";
    EXPECT_EQ(bar.position(), dragged);
}

// With dragging off, the move shifts neither the position nor the signal; the release applies it.
TEST_F(ScrollBarTest, WithoutThumbDraggingOnlyTheReleaseRaises) {
    bar.setThumbDragging(false);
    const QPoint thumb = centreOf(QStyle::SC_ScrollBarSlider);
    send(QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, thumb + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bar.position(), 0);
    send(QEvent::MouseButtonRelease, thumb + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_GT(bar.position(), 0);
}

// Setting the position or either bound from code never raises positionChanged.
TEST_F(ScrollBarTest, WritesByTheProgramRaiseNothing) {
    bar.setPosition(60);
    bar.setMaximumBound(20);
    bar.setMinimumBound(-5);
    bar.setPosition(3);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bar.position(), 3);
}

// The bounds read back as written, while minimum() and maximum() give the smaller and the larger.
TEST_F(ScrollBarTest, TheRangeRunsFromTheSmallerToTheLargerBound) {
    bar.setMinimumBound(10);
    bar.setMaximumBound(-1);
    EXPECT_EQ(bar.minimumBound(), 10);
    EXPECT_EQ(bar.maximumBound(), -1);
    EXPECT_EQ(bar.minimum(), -1);
    EXPECT_EQ(bar.maximum(), 10);
    bar.setPosition(3);
    QTest::keyClick(&bar, Qt::Key_End);
    EXPECT_EQ(bar.position(), 10);
}

// Zero, negatives and anything past 32767 are clamped into 1..32767.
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

// Adding 32767 to the int maximum, or subtracting 1 from the int minimum, would overflow; the
// result must still clamp to 100 and to 0.
TEST_F(ScrollBarTest, APositionNearTheIntegerLimitDoesNotOverflow) {
    bar.setPosition(std::numeric_limits<int>::max());
    bar.setLineChange(32767);
    click(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(bar.position(), 100);
    bar.setPosition(std::numeric_limits<int>::min());
    click(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(bar.position(), 0);
}

// The cursor is expected without any setup beyond the fixture.
TEST_F(ScrollBarTest, ThePointerOverItIsAPointingHand) {
    EXPECT_EQ(bar.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
