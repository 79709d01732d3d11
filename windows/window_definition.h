// One window definition: a Qt Designer form whose top widget carries the window id as the
// dynamic property "windowId". The controls are the form's widgets below the top one.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "windows/window_id.h"

namespace windows {

struct WindowDefinition {
    WindowId id = 0;
    QString name;                       // the top widget's object name
    std::vector<QString> controlNames;  // in the order of the form; control id = index + 1
    QByteArray form;                    // the .ui document itself

    ControlId controlId(const QString& controlName) const;
    // The name of a control by id; the window's own name for id 0; none for an unknown id.
    std::optional<QString> nameOf(ControlId control) const;
};

// None when the document is no form or its top widget has no window id.
std::optional<WindowDefinition> parseWindowDefinition(const QByteArray& form);

}  // namespace windows
