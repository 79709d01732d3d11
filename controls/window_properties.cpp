/*
 * Turns a form's dynamic properties into window behaviour. It sets title bar flags and an Esc
 * shortcut, and hands an OuterGeometryKeeper the size the form had, whether it is fixed, and a
 * centred place when one is asked for.
 */
#include "controls/window_properties.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include "controls/outer_geometry_keeper.h"

namespace controls {

namespace {

bool flag(const QWidget& window, const char* name) {
    return window.property(name).toBool();
}

Qt::WindowFlags titleBarFlags(const QWidget& window) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (flag(window, "minimiseButton")) flags |= Qt::WindowMinimizeButtonHint;
    if (flag(window, "maximiseButton")) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// With no centring asked for, or no primary screen, the keeper gets no place.
std::optional<QPoint> placeOf(const QWidget& window, QSize outerSize) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!flag(window, "centredOnScreen") || !screen) return std::nullopt;
    return centredPlace(outerSize, screen->geometry());
}

}  // namespace

// For example, an 800 by 600 window on a 1920 by 1080 screen at 0,0 goes to 560,240; a window
// larger than the screen gets a negative offset.
QPoint centredPlace(QSize outerSize, const QRect& screen) {
    return screen.topLeft() + QPoint((screen.width() - outerSize.width()) / 2,
                                     (screen.height() - outerSize.height()) / 2);
}

bool showsWhenLoaded(const QWidget& window) {
    return flag(window, "showWhenLoaded");
}

void applyWindowProperties(QWidget& window) {
    // The size is read before setWindowFlags runs.
    const QSize outerSize = window.size();
    window.setWindowFlags(titleBarFlags(window));
    new OuterGeometryKeeper(window, outerSize, flag(window, "fixedSize"),
                            placeOf(window, outerSize));
    if (flag(window, "escapeCloses")) {
        // Esc closes the window from whichever of its controls has the focus, Esc with Ctrl,
        // Shift or Alt does not.
        auto* escape = new QShortcut(&window);
        // A QShortcut's default context is its window, so it fires whichever child has the focus.
        escape->setKeys({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::META | Qt::Key_Escape)});
        QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
    }
}

}  // namespace controls
