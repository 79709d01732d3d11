#include "controls/control_look.h"

#include <QApplication>
#include <QWidget>

namespace controls {

QColor buttonFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}

QColor effectiveColour(const QColor& colour) {
    return colour.isValid() ? colour : buttonFaceColour();
}

QFont controlFont(int charHeight, int weight) {
    QFont font = QApplication::font();
    if (charHeight > 0) font.setPixelSize(charHeight);
    font.setWeight(QFont::Weight(qBound(1, weight, 1000)));
    return font;
}

void setPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
}

}  // namespace controls
