// Colours and fonts shared by the control kinds.
//
// A colour property left invalid (QColor()) stands for the default colour, the style's
// button-face colour. A font is given as a character height in pixels (the glyph height
// without internal leading, 0 for the default GUI font) and a weight (400 normal, 700 bold).
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <initializer_list>
#include <utility>

class QWidget;

namespace controls {

QColor buttonFaceColor();

// The colour itself, or the button-face colour for the default colour.
QColor effectiveColor(const QColor& color);

QFont controlFont(int charHeight, int weight);

// Sets the roles' colours in every colour group, so that a disabled control keeps its colours, as
// one palette change (each change is propagated to the widget's children).
void setPaletteColors(QWidget* widget,
                      std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors);

}  // namespace controls
