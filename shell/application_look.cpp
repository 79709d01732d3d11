#include "shell/application_look.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace shell {

namespace {

// The sizes a window manager shows a window's icon at; the larger icon of the desktop entry is
// installed beside it, and decoding it at start-up alone cost more than the three others. The
// files are read as the PNGs they are: left to guess, the reader first loads and asks every image
// format plugin whether it can read them.
QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/peizhi-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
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
