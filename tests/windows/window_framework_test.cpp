/*
 * Exercises WindowFramework over the test forms. Loading runs the bind hook, then the creation
 * hook, then shows the window, and closing is deferred until posted events run. The message loop
 * ends when the last window goes, Esc closes the window that owns the key's widget, and bad
 * lookups end the process with the run-time error report. The death tests answer that report's
 * message box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUiLoader>

#include "tests/shell/message_box_answer.h"
#include "windows/window_framework.h"

namespace {

using windows::WindowFramework;
using windows::WindowHooks;

// probeId and hiddenId have forms in the test folder, and unknownId has none.
constexpr windows::WindowId probeId = 16;
constexpr windows::WindowId hiddenId = 32;
constexpr windows::WindowId unknownId = 99;

// Members are built in declaration order, so loader_ is declared first because windows_ is
// constructed with it.
class WindowFrameworkTest : public testing::Test {
  protected:
    WindowFrameworkTest()
        : windows_(*windows::WindowDefinitions::read(QStringLiteral(PEIZHI_TEST_FORMS)), loader_) {}

    // Runs what the loop would dispatch next, deferred deletions included.
    static void dispatchPending() {
        // sendPostedEvents() without an event type leaves DeferredDelete events queued, so the
        // second call asks for them by type. Without it, a window closed later would still exist.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QUiLoader loader_;
    WindowFramework windows_;
};

// The recorded order shows that bindEvents sees the window already registered under its id. The
// created hook runs before the window is shown, and loadWindow returns only after showing it.
TEST_F(WindowFrameworkTest, LoadBindsEventsRunsTheCreationHandlerThenShows) {
    std::vector<std::string> steps;
    WindowHooks hooks;
    hooks.bindEvents = [&](WindowFramework& windows, QWidget& window) {
        steps.push_back("bind");
        EXPECT_TRUE(windows.isLoaded(probeId));
        EXPECT_EQ(&windows.window(probeId), &window);
    };
    hooks.created = [&](WindowFramework&, QWidget& window) {
        steps.push_back(window.isVisible() ? "created, shown" : "created, not shown");
    };
    windows_.setHooks(probeId, hooks);

    ASSERT_TRUE(windows_.loadWindow(probeId));
    steps.push_back("returned");
    EXPECT_EQ(steps, (std::vector<std::string>{"bind", "created, not shown", "returned"}));
    EXPECT_TRUE(windows_.window(probeId).isVisible());
}

// Not shown, yet counted as loaded.
TEST_F(WindowFrameworkTest, AWindowNotMarkedVisibleStaysHidden) {
    ASSERT_TRUE(windows_.loadWindow(hiddenId));
    EXPECT_FALSE(windows_.window(hiddenId).isVisible());
    EXPECT_EQ(windows_.loadedCount(), 1u);
}

// The refused second load leaves the count at one.
TEST_F(WindowFrameworkTest, LoadFailsWithoutADefinitionAndForAWindowAlreadyLoaded) {
    EXPECT_FALSE(windows_.loadWindow(unknownId));
    ASSERT_TRUE(windows_.loadWindow(hiddenId));
    EXPECT_FALSE(windows_.loadWindow(hiddenId));
    EXPECT_EQ(windows_.loadedCount(), 1u);
}

// Closing from the creation handler only schedules the close. The window stays loaded after
// loadWindow returns, and only dispatching the deferred deletion nulls the QPointer.
TEST_F(WindowFrameworkTest, AWindowClosesItselfLaterFromItsOwnCreationHandler) {
    QPointer<QWidget> window;
    WindowHooks hooks;
    hooks.created = [&](WindowFramework& windows, QWidget& self) {
        window = &self;
        windows.closeWindowLater(probeId);
        EXPECT_TRUE(windows.isLoaded(probeId));
    };
    windows_.setHooks(probeId, hooks);
    ASSERT_TRUE(windows_.loadWindow(probeId));
    EXPECT_TRUE(windows_.isLoaded(probeId));
    ASSERT_TRUE(window);

    dispatchPending();
    EXPECT_FALSE(windows_.isLoaded(probeId));
    EXPECT_FALSE(window);
}

// If destroying the last window before the loop had left a quit pending, runMessageLoop would
// return before the 50 ms timer fired and closedByTimer would stay false.
TEST_F(WindowFrameworkTest, TheLoopEndsWhenTheLastWindowIsDestroyedOnlyOnceItHasStarted) {
    ASSERT_TRUE(windows_.loadWindow(hiddenId));
    windows_.closeWindowLater(hiddenId);
    dispatchPending();  // destroyed before the loop: no quit request
    ASSERT_EQ(windows_.loadedCount(), 0u);

    ASSERT_TRUE(windows_.loadWindow(probeId));
    bool closedByTimer = false;
    QTimer::singleShot(50, [&] {
        closedByTimer = true;
        windows_.window(probeId).close();
    });
    EXPECT_EQ(windows_.runMessageLoop(), 0);
    EXPECT_TRUE(closedByTimer);
    EXPECT_EQ(windows_.loadedCount(), 0u);
}

// With nothing loaded the loop returns 0 without processing events, so even a zero-delay timer
// never runs.
TEST_F(WindowFrameworkTest, TheLoopReturnsAtOnceWithNoWindowLoaded) {
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    EXPECT_EQ(windows_.runMessageLoop(), 0);
    EXPECT_FALSE(timerRan);
}

// The lookup goes by object name through nested containers: the combo box sits inside a group
// box's layout, yet its top-level window is the loaded window.
TEST_F(WindowFrameworkTest, FindsALoadedControlByNameInsideItsContainers) {
    ASSERT_TRUE(windows_.loadWindow(probeId));
    auto& combo = windows_.control<QComboBox>(probeId, QStringLiteral("组合框丙"));
    EXPECT_EQ(combo.window(), &windows_.window(probeId));
    EXPECT_EQ(windows_.control(probeId, QStringLiteral("按钮甲")).objectName(),
              QStringLiteral("按钮甲"));
}

// Esc with any one of Ctrl, Shift or Alt keeps the window open. Esc on another loaded window
// leaves probeId alone, and only a plain Esc on the combo box closes probeId. Each key is followed
// by dispatchPending so a deferred deletion has happened before isLoaded is checked.
TEST_F(WindowFrameworkTest, EscWithoutCtrlShiftOrAltClosesTheWindowFromAnyControl) {
    ASSERT_TRUE(windows_.loadWindow(probeId));
    ASSERT_TRUE(windows_.loadWindow(hiddenId));
    auto& combo = windows_.control<QComboBox>(probeId, QStringLiteral("组合框丙"));
    for (auto modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        QTest::keyClick(&combo, Qt::Key_Escape, modifier);
        dispatchPending();
        ASSERT_TRUE(windows_.isLoaded(probeId)) << modifier;
    }
    QTest::keyClick(&windows_.window(hiddenId), Qt::Key_Escape);  // another window's key
    dispatchPending();
    ASSERT_TRUE(windows_.isLoaded(probeId));

    QTest::keyClick(&combo, Qt::Key_Escape);
    dispatchPending();
    EXPECT_FALSE(windows_.isLoaded(probeId));
    EXPECT_TRUE(windows_.isLoaded(hiddenId));
}

// setFocus only gives keyboard focus inside the active window, hence setActiveWindow first. Both
// Return and Enter must leave the focus on the button.
TEST_F(WindowFrameworkTest, EnterMovesNoFocus) {
    ASSERT_TRUE(windows_.loadWindow(probeId));
    QWidget& window = windows_.window(probeId);
    QApplication::setActiveWindow(&window);
    auto& button = windows_.control<QPushButton>(probeId, QStringLiteral("按钮甲"));
    button.setFocus();
    ASSERT_TRUE(button.hasFocus());
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter);
    EXPECT_TRUE(button.hasFocus());
}

using WindowFrameworkDeathTest = WindowFrameworkTest;

// The decoded report the message box must show for a window or control that is not loaded.
// position supplies its own line ends.
QString notLoadedReport(const QString& position) {
    return QStringLiteral("运行时出错!\n\n错误信息：指定窗口或窗口组件不存在或尚未载入\n\n") +
           position;
}

// 16 is probeId and 3 is 组合框丙's number, taken from the definition although the window was never
// loaded. _exit(-1) appears to EXPECT_EXIT as exit code 255.
TEST_F(WindowFrameworkDeathTest, AControlOfAWindowNotLoadedEndsInTheReport) {
    EXPECT_EXIT(
        {
            shelltest::answerNextMessageBox(
                QStringLiteral("错误"),
                notLoadedReport(QStringLiteral("16, 3\n\"探测窗口\"\n\"组合框丙\"\n")));
            windows_.control(probeId, QStringLiteral("组合框丙"));
        },
        testing::ExitedWithCode(255), "message box as expected");
}

// An unknown name gives control -1. After the window's name comes the not-found line instead of a
// quoted control name.
TEST_F(WindowFrameworkDeathTest, AControlMissingFromItsWindowEndsInTheReport) {
    ASSERT_TRUE(windows_.loadWindow(probeId));
    EXPECT_EXIT(
        {
            shelltest::answerNextMessageBox(
                QStringLiteral("错误"),
                notLoadedReport(QStringLiteral("16, -1\n\"探测窗口\"\n未找到所指定的窗口组件\n")));
            windows_.control(probeId, QStringLiteral("按钮乙"));
        },
        testing::ExitedWithCode(255), "message box as expected");
}

// 按钮甲 exists as control 1 but is a push button, so asking for a QComboBox reports it at its own
// position.
TEST_F(WindowFrameworkDeathTest, AControlOfAnotherKindEndsInTheReport) {
    ASSERT_TRUE(windows_.loadWindow(probeId));
    EXPECT_EXIT(
        {
            shelltest::answerNextMessageBox(
                QStringLiteral("错误"),
                notLoadedReport(QStringLiteral("16, 1\n\"探测窗口\"\n\"按钮甲\"\n")));
            windows_.control<QComboBox>(probeId, QStringLiteral("按钮甲"));
        },
        testing::ExitedWithCode(255), "message box as expected");
}

// Once the deferred deletion has run, probeId is no longer loaded. Control 0 is the window itself,
// so its name fills both lines.
TEST_F(WindowFrameworkDeathTest, ClosingADestroyedWindowLaterEndsInTheReport) {
    ASSERT_TRUE(windows_.loadWindow(probeId));
    windows_.closeWindowLater(probeId);
    dispatchPending();
    EXPECT_EXIT(
        {
            shelltest::answerNextMessageBox(
                QStringLiteral("错误"),
                notLoadedReport(QStringLiteral("16, 0\n\"探测窗口\"\n\"探测窗口\"\n")));
            windows_.closeWindowLater(probeId);
        },
        testing::ExitedWithCode(255), "message box as expected");
}

// The test folder has no form for startUpWindowId, so the block holds the numbers and the
// window-not-found line, with no control line.
TEST_F(WindowFrameworkDeathTest, AWindowWithoutDefinitionIsNamedAsNotFound) {
    EXPECT_EXIT(
        {
            shelltest::answerNextMessageBox(
                QStringLiteral("错误"), QStringLiteral("运行时出错!\n\n错误信息：载入启动窗口失败\n"
                                                       "\n1375797249, 0\n未找到所指定的窗口\n"));
            windows_.reportAt(windows::startUpWindowId, windows::windowItselfId, std::nullopt,
                              runtime::gbk(u8"载入启动窗口失败"));
        },
        testing::ExitedWithCode(255), "message box as expected");
}

}  // namespace
