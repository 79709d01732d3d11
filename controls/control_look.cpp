#include "controls/control_look.h"

#include <QApplication>
#include <QWidget>

namespace controls {

QColor buttonFaceColor() {
    return QApplication::palette().color(QPalette::Button);
}

QColor effectiveColor(const QColor& color) {
    return color.isValid() ? color : buttonFaceColor();
}

QFont controlFont(int charHeight, int weight) {
    QFont font = QApplication::font();
    if (charHeight > 0) font.setPixelSize(charHeight);
    font.setWeight(QFont::Weight(qBound(1, weight, 1000)));
    return font;
}

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, color);
    widget->setPalette(palette);
}

}  // namespace controls
