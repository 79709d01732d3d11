// The program's windows: loading, their own end later, the end of the message loop with the last
// window, and Esc. The windows are the test forms, compiled with uic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/program_windows.h"
#include "ui_hidden.h"
#include "ui_probe.h"

namespace {

using shell::ProgramWindows;

// Runs what the loop would dispatch next, deferred deletions included.
void dispatchPending() {
    // Posted events go first, then deferred deletions are asked for by type: with no loop running,
    // sendPostedEvents with its default type does not deliver DeferredDelete, so deleteLater would
    // never take effect here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keeps a QPointer to each window it makes. A window destroyed during a test leaves its pointer
// null, and deleting null does nothing, so the destructor frees only the windows still alive.
class ProgramWindowsTest : public testing::Test {
  protected:
    ~ProgramWindowsTest() override {
        for (const QPointer<QWidget>& window : m_made) delete window.data();
    }

    // A probe window (shown when loaded, closed by Esc) and its controls.
    QWidget* makeProbe(Ui::Probe& ui) {
        auto* window = new QWidget;
        // setupUi builds the form's controls as children of window and fills ui with pointers to
        // them, so ui must outlive every use of those controls.
        ui.setupUi(window);
        m_made.emplace_back(window);
        return window;
    }
    // A window that stays hidden.
    QWidget* makeHidden() {
        auto* window = new QWidget;
        Ui::Hidden().setupUi(window);
        m_made.emplace_back(window);
        return window;
    }

    std::vector<QPointer<QWidget>> m_made;
    ProgramWindows m_windows;
};

// steps records the order of events: the handler runs inside load, after the window is counted as
// loaded and before it is shown.
TEST_F(ProgramWindowsTest, LoadRunsTheCreationHandlerThenShows) {
    std::vector<std::string> steps;
    Ui::Probe ui;
    QWidget* window = makeProbe(ui);
    m_windows.load(window, [&] {
        steps.push_back(window->isVisible() ? "created, shown" : "created, not shown");
        EXPECT_EQ(m_windows.loadedCount(), 1);
    });
    steps.push_back("returned");
    EXPECT_EQ(steps, (std::vector<std::string>{"created, not shown", "returned"}));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ProgramWindowsTest, AWindowNotMarkedVisibleStaysHidden) {
    QWidget* window = makeHidden();
    m_windows.load(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(m_windows.loadedCount(), 1);
}

// deleteLater only posts the deletion, so the window stays counted until the deferred delete is
// dispatched. The count then drops to 0 and the QPointer turns null.
TEST_F(ProgramWindowsTest, AWindowClosesItselfLaterFromItsOwnCreationHandler) {
    Ui::Probe ui;
    QPointer<QWidget> window = makeProbe(ui);
    m_windows.load(window, [&] {
        window->deleteLater();
        EXPECT_EQ(m_windows.loadedCount(), 1);
    });
    EXPECT_EQ(m_windows.loadedCount(), 1);
    ASSERT_TRUE(window);

    dispatchPending();
    EXPECT_EQ(m_windows.loadedCount(), 0);
    EXPECT_FALSE(window);
}

// If destroying the hidden window before the loop had posted a quit, runMessageLoop would return
// before the 50 ms timer fired, and closedByTimer would stay false.
TEST_F(ProgramWindowsTest, TheLoopEndsWhenTheLastWindowIsDestroyedOnlyOnceItHasStarted) {
    QWidget* hidden = makeHidden();
    m_windows.load(hidden);
    hidden->deleteLater();
    dispatchPending();  // destroyed before the loop: no quit request
    ASSERT_EQ(m_windows.loadedCount(), 0);

    Ui::Probe ui;
    QWidget* window = makeProbe(ui);
    m_windows.load(window);
    bool closedByTimer = false;
    QTimer::singleShot(50, [&] {
        closedByTimer = true;
        window->close();
    });
    // Closing the only window ends in its destruction, as the count of 0 shows, and that ends the
    // loop with 0.
    EXPECT_EQ(m_windows.runMessageLoop(), 0);
    EXPECT_TRUE(closedByTimer);
    EXPECT_EQ(m_windows.loadedCount(), 0);
}

// With nothing loaded the loop is never entered, so even a zero-delay timer does not fire.
TEST_F(ProgramWindowsTest, TheLoopReturnsAtOnceWithNoWindowLoaded) {
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    EXPECT_EQ(m_windows.runMessageLoop(), 0);
    EXPECT_FALSE(timerRan);
}

TEST_F(ProgramWindowsTest, EscWithoutCtrlShiftOrAltClosesTheWindowFromAnyControl) {
    QWidget* hidden = makeHidden();
    m_windows.load(hidden);
    // A button, a combo box and an edit box with the focus: none of them keeps Esc for itself.
    for (const char* focus : {"button", "combo box", "edit box"}) {
        SCOPED_TRACE(focus);
        Ui::Probe ui;
        QPointer<QWidget> window = makeProbe(ui);
        m_windows.load(window);
        // Parented to the group box, so it is destroyed with the window and needs no entry in
        // m_made. control falls back to it when focus names neither of the other controls.
        auto* editBox = new QLineEdit(ui.分组框乙);
        QWidget* control = editBox;
        if (focus == std::string("button")) control = ui.按钮甲;
        if (focus == std::string("combo box")) control = ui.组合框丙;
        // Activating the window lets setFocus give control real focus before the keys are sent.
        QApplication::setActiveWindow(window);
        control->setFocus();
        for (auto modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
            QTest::keyClick(control, Qt::Key_Escape, modifier);
            dispatchPending();
            ASSERT_TRUE(window) << modifier;
        }
        QApplication::setActiveWindow(hidden);  // another window's key
        QTest::keyClick(hidden, Qt::Key_Escape);
        dispatchPending();
        ASSERT_TRUE(window);

        QApplication::setActiveWindow(window);
        QTest::keyClick(control, Qt::Key_Escape);
        dispatchPending();
        EXPECT_FALSE(window);
    }
    // Each probe window was destroyed by its plain Esc, which leaves only the hidden window
    // loaded.
    EXPECT_EQ(m_windows.loadedCount(), 1);  // the hidden one
}

TEST_F(ProgramWindowsTest, EnterMovesNoFocus) {
    Ui::Probe ui;
    QWidget* window = makeProbe(ui);
    m_windows.load(window);
    QApplication::setActiveWindow(window);
    QPushButton& button = *ui.按钮甲;
    button.setFocus();
    ASSERT_TRUE(button.hasFocus());
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter);
    EXPECT_TRUE(button.hasFocus());
}

}  // namespace
