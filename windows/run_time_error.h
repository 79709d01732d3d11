// The text of the run-time error report, the one way a fatal error ends the program.
#pragma once

#include <optional>

#include "runtime/text.h"

namespace windows {

// What the position block names after its two numbers.
struct ErrorPlace {
    int first = 0;
    int second = 0;
    // The first number is a window id: the block then names the window and the control.
    bool namesWindow = false;
    std::optional<runtime::Text> windowName;   // none: no window has that id
    std::optional<runtime::Text> controlName;  // none: the window has no such control
};

struct RunTimeError {
    std::optional<int> code;
    std::optional<runtime::Text> message;
    ErrorPlace place;
};

// The report's text in GBK with CR LF line ends.
runtime::Text runTimeErrorText(const RunTimeError& error);

}  // namespace windows
