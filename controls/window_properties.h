// Window properties that a form cannot express with Qt's own properties are dynamic properties
// of its top widget:
//   showWhenLoaded  (bool) the window is shown once its creation handler has run
//   centredOnScreen (bool) placed in the middle of the full screen when created
//   fixedSize       (bool) the user cannot resize it
//   minimiseButton, maximiseButton (bool) title bar buttons besides close
//   escapeCloses    (bool) Esc without Ctrl, Shift or Alt closes it from any control
// The form's geometry gives the window's outer size, frame and title bar included.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace controls {

void applyWindowProperties(QWidget& window);
bool showsWhenLoaded(const QWidget& window);

// Left = (screen width - width) / 2, top = (screen height - height) / 2, in integers.
QPoint centredPlace(QSize outerSize, const QRect& screen);

}  // namespace controls
