// loadForm: builds a window from a Qt Designer form (.ui) through the loader's createWidget, as
// QUiLoader::load does. A form of widgets with properties of the kinds a window definition uses
// (rect, string, number, bool, color, enum, set) is read here with expat and built directly;
// QUiLoader reads the same form in about three times the instructions, through a document model
// it builds first. Every other form (layouts, actions, custom widget sections, other property
// kinds ...) goes to QUiLoader::load unchanged.
#pragma once

#include <QByteArray>

class QUiLoader;
class QWidget;

namespace controls {

// The form's top widget without a parent, or none when the form does not build.
QWidget* loadForm(const QByteArray& form, QUiLoader& loader);

// True when the form is of the plain kind that loadForm reads itself; it still leaves such a form
// to QUiLoader where a value does not fit its property (an enum key the property lacks ...).
bool isPlainForm(const QByteArray& form);

}  // namespace controls
