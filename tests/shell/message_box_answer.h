// For death tests: answers the next message box with OK and writes to stderr whether it showed
// what was expected ("message box as expected") or what it showed instead.
#pragma once

#include <QString>

namespace shelltest {

void answerNextMessageBox(const QString& caption, const QString& text);

}  // namespace shelltest
