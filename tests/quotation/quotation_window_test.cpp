// The quotation window's own properties, from the built-in definitions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "controls/control_loader.h"
#include "quotation/quotation_window_hooks.h"
#include "shell/application_look.h"
#include "windows/window_framework.h"
#include "windows/window_properties.h"

namespace {

using windows::quotationWindowId;
using windows::startUpWindowId;

class QuotationWindow : public testing::Test {
  protected:
    QuotationWindow()
        : windows_(*windows::WindowDefinitions::read(windows::WindowDefinitions::builtInFolder()),
                   loader_) {
        windows_.setHooks(quotationWindowId, quotation::quotationWindowHooks(state_));
    }

    quotation::QuotationState state_;  // without a session
    controls::ControlLoader loader_;
    windows::WindowFramework windows_;
};

TEST_F(QuotationWindow, IsCaptionedFixedAtItsOuterSizeAndCentredOnTheFullScreen) {
    ASSERT_TRUE(windows_.loadWindow(quotationWindowId));
    QWidget& window = windows_.window(quotationWindowId);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("配置清单"));
    EXPECT_EQ(window.frameGeometry().size(), QSize(395, 695));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.frameGeometry().topLeft(),
              QPoint((screen.width() - 395) / 2, (screen.height() - 695) / 2));
}

TEST_F(QuotationWindow, HasMinimiseAndCloseButtonsButNoMaximise) {
    ASSERT_TRUE(windows_.loadWindow(quotationWindowId));
    const Qt::WindowFlags flags = windows_.window(quotationWindowId).windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
}

TEST_F(QuotationWindow, TheStartUpWindowStaysInvisible) {
    ASSERT_TRUE(windows_.loadWindow(startUpWindowId));
    EXPECT_FALSE(windows_.window(startUpWindowId).isVisible());
}

TEST(CentredPlace, DividesTheFreeSpaceInIntegersTowardZero) {
    const std::pair<QRect, QPoint> cases[] = {
        {QRect(0, 0, 1024, 768), QPoint(314, 36)},
        {QRect(0, 0, 1025, 769), QPoint(315, 37)},
        {QRect(0, 0, 1920, 1080), QPoint(762, 192)},
        {QRect(0, 0, 800, 600), QPoint(202, -47)},  // a screen lower than the window
        {QRect(1920, 0, 1024, 768), QPoint(2234, 36)},
    };
    for (const auto& [screen, place] : cases)
        EXPECT_EQ(windows::centredPlace(QSize(395, 695), screen), place) << screen.width();
}

TEST(ApplicationLook, GivesEveryWindowTheProgramIconAndAChineseFont) {
    auto& application = *qobject_cast<QApplication*>(QCoreApplication::instance());
    shell::applyApplicationLook(application);
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 32, 48})
        EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size)) << size;
    EXPECT_EQ(icon.availableSizes().size(), 3);
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_TRUE(QFontInfo(QApplication::font()).exactMatch());
}

}  // namespace
