// Accessibility of the labels, the shape box and the picture box: a factory that gives each its
// ControlAccessible. A label reads its text as its value and through the text interface, under
// the accessible name the form gives it ("处理器价格"); Qt's own interface for QLabel reads the
// text only as the name, which the form's name replaces. A shape box that reads as one text (the
// date-and-time strip) is one static text of its labels' captions. The combo box and its
// drop-down list get interfaces of their own. The buttons (the super button is a QAbstractButton),
// group box, edit box and scroll bar use Qt's own interfaces.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace controls {

// Installs the factory once; the custom-painted kinds call it when they are constructed.
void installControlAccessibility();

QAccessibleInterface* controlAccessibleFactory(const QString& key, QObject* object);

}  // namespace controls
