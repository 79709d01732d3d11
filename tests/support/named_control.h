// The control of a name (and kind) in a window the test holds: a test of a control the window
// lacks fails with the name, and so does one whose window is already gone.
#pragma once

#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

template <class Kind = QWidget>
Kind& namedControl(const QWidget* window, std::string_view name) {
    Kind* found =
        window ? window->findChild<Kind*>(QString::fromUtf8(name.data(), qsizetype(name.size())))
               : nullptr;
    if (!found) throw std::logic_error("no such control: " + std::string(name));
    return *found;
}

}  // namespace testsupport
