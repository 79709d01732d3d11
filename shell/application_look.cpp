#include "shell/application_look.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace shell {

namespace {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 256})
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
