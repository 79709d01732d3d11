// loadForm: builds a window from a Qt Designer form (.ui) through the loader's createWidget, as
// QUiLoader::load does. A form of widgets with properties of the kinds a window definition uses
// (rect, string, number, bool, color, enum, set) is read here with expat and built directly;
// QUiLoader reads the same form in about three times the instructions, through a document model
// it builds first. Every other form (layouts, actions, custom widget sections, other property
// kinds ...) goes to QUiLoader::load unchanged.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QUiLoader;
class QWidget;

namespace controls {

// A <property> of a plain form: its value element's kind, its text, and the numbers of a rect
// or a color.
struct FormProperty {
    QByteArray name;
    std::string kind;  // rect, string, number, bool, color, enum or set
    std::string text;  // the text of a string, number, bool, enum or set
    std::map<std::string, int, std::less<>> parts;  // x, y, width, height; red, green, blue
    std::optional<int> alpha;
};

// A <widget> of a plain form with its properties and the widgets inside it, in form order.
struct FormWidget {
    QString className;
    QString name;
    std::vector<FormProperty> properties;
    std::vector<FormWidget> children;
};

// The top widget of a form of the plain kind; none for any other form (and for no form).
std::optional<FormWidget> readPlainForm(const QByteArray& form);

// The form's top widget without a parent, or none when the form does not build. `read`, when
// given, is the form's plain reading, which is then not read again.
QWidget* loadForm(const QByteArray& form, QUiLoader& loader, const FormWidget* read = nullptr);

// True when the form is of the plain kind that loadForm reads itself; it still leaves such a form
// to QUiLoader where a value does not fit its property (an enum key the property lacks ...).
bool isPlainForm(const QByteArray& form);

}  // namespace controls
