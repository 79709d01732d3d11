// Accessibility of the control kinds that paint themselves (super button, transparent label,
// shape box, picture box): a factory that gives each its ControlAccessible. The standard kinds
// (button, label, group box, edit box, combo box, scroll bar) use Qt's own interfaces.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace controls {

// Installs the factory once; the custom-painted kinds call it when they are constructed.
void installControlAccessibility();

QAccessibleInterface* controlAccessibleFactory(const QString& key, QObject* object);

}  // namespace controls
