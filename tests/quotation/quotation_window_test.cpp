// The quotation window's own properties, from the built-in definitions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "controls/window_properties.h"
#include "quotation/quotation_window.h"
#include "shell/application_look.h"
#include "shell/program_windows.h"
#include "ui_startup.h"

namespace {

// A fixture of its own, independent of the database fixture, so these tests need no server: each
// test builds a bare QuotationState and loads the window as start-up does.
class QuotationWindow : public testing::Test {
  protected:
    // Both windows are deleted through their QPointers: if a window is already gone, data() is
    // null, and deleting null does nothing.
    ~QuotationWindow() override {
        delete m_window.data();
        delete m_startUpWindow.data();
    }

    // The quotation window without a session, loaded as start-up loads it.
    QWidget& load() {
        m_window = new quotation::QuotationWindow(m_state);
        // initialise is handed to load as a callback rather than called here, so it runs at the
        // point within loading that load chooses.
        m_windows.load(m_window, [this] { m_window->initialise(); });
        return *m_window;
    }

    quotation::QuotationState m_state;
    shell::ProgramWindows m_windows;
    QPointer<quotation::QuotationWindow> m_window;
    QPointer<QWidget> m_startUpWindow;
};

TEST_F(QuotationWindow, IsCaptionedFixedAtItsOuterSizeAndCentredOnTheFullScreen) {
    QWidget& window = load();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("配置清单"));
    // For a 1920×1080 screen the expected top left is ((1920−395)/2, (1080−695)/2) = (762, 192).
    EXPECT_EQ(window.frameGeometry().size(), QSize(395, 695));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.frameGeometry().topLeft(),
              QPoint((screen.width() - 395) / 2, (screen.height() - 695) / 2));
}

TEST_F(QuotationWindow, HasMinimiseAndCloseButtonsButNoMaximise) {
    const Qt::WindowFlags flags = load().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
}

TEST_F(QuotationWindow, TheStartUpWindowStaysInvisible) {
    m_startUpWindow = new QWidget;
    Ui::StartUpWindow().setupUi(m_startUpWindow);
    // The start-up window is loaded without an initialise callback, and after loading it must
    // still be hidden.
    m_windows.load(m_startUpWindow);
    EXPECT_EQ(m_startUpWindow->objectName(), QStringLiteral("启动窗口"));
    EXPECT_FALSE(m_startUpWindow->isVisible());
}

TEST(CentredPlace, DividesTheFreeSpaceInIntegersTowardZero) {
    // Integer halves round toward zero: 1024×768 gives (629/2, 73/2) = (314, 36), and 800×600
    // gives (605/2, −95/2) = (302→202? no) … for 800: (800−395)/2 = 202 and (600−695)/2 = −47, not
    // −48. A screen starting at x = 1920 adds its left edge: 1920 + 314 = 2234.
    const std::pair<QRect, QPoint> cases[] = {
        {QRect(0, 0, 1024, 768), QPoint(314, 36)},
        {QRect(0, 0, 1025, 769), QPoint(315, 37)},
        {QRect(0, 0, 1920, 1080), QPoint(762, 192)},
        {QRect(0, 0, 800, 600), QPoint(202, -47)},  // a screen lower than the window
        {QRect(1920, 0, 1024, 768), QPoint(2234, 36)},
    };
    for (const auto& [screen, place] : cases)
        EXPECT_EQ(controls::centredPlace(QSize(395, 695), screen), place) << screen.width();
}

TEST(ApplicationLook, GivesEveryWindowTheProgramIconAndAChineseFont) {
    auto& application = *qobject_cast<QApplication*>(QCoreApplication::instance());
    shell::applyApplicationLook(application);
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 32, 48})
        EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size)) << size;
    // Exactly three sizes, so the icon carries the 16, 32 and 48 pixel images and nothing else.
    EXPECT_EQ(icon.availableSizes().size(), 3);
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("WenQuanYi Micro Hei"));
    // exactMatch holds only when the named family is installed, not substituted by another font.
    EXPECT_TRUE(QFontInfo(QApplication::font()).exactMatch());
}

}  // namespace
