/*
 * Derives the colours and fonts the controls share from the application palette and font, so the
 * defaults follow the application.
 */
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
    // A height of 0 or less keeps the application font's own size.
    if (charHeight > 0) font.setPixelSize(charHeight);
    // Weights are clamped into 1..1000: 0 becomes 1 and 1200 becomes 1000.
    font.setWeight(QFont::Weight(qBound(1, weight, 1000)));
    return font;
}

void setPaletteColors(QWidget* widget,
                      std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors) {
    QPalette palette = widget->palette();
    for (const auto& [role, color] : colors) palette.setColor(QPalette::All, role, color);
    widget->setPalette(palette);
}

}  // namespace controls
