// Accessibility of the control kinds that paint themselves (super button, transparent label,
// shape box, picture box) and of the label: a factory that gives each its ControlAccessible; a
// shape box that reads as one text (the date-and-time strip) is one static text of its labels'
// captions. The combo box and its drop-down list get interfaces of their own. The other standard
// kinds (button, group box, edit box, scroll bar) use Qt's own interfaces.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace quotation {

// Installs the factory once; the custom-painted kinds call it when they are constructed.
void installControlAccessibility();

QAccessibleInterface* controlAccessibleFactory(const QString& key, QObject* object);

}  // namespace quotation
