#include "shell/application_look.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace shell {

namespace {

// The sizes a window manager shows a window's icon at; the larger icon of the desktop entry is
// installed beside it, and decoding it at start-up alone cost more than the three others.
QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/peizhi-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

void applyApplicationLook(QApplication& application) {
    QFont font(QString::fromLatin1(defaultFontFamily));
    font.setPixelSize(defaultFontPixelSize);
    application.setFont(font);
    application.setWindowIcon(programIcon());
}

}  // namespace shell
