// The run-time error report, the one way a fatal error ends the program: its text, and the
// report itself.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>

#include "runtime/text.h"
#include "shell/form_names.h"

namespace shell {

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

// The position block of an error at this window and control, named from the forms.
ErrorPlace placeOf(WindowId window, ControlId control,
                   const std::vector<FormNames>& forms = formNames());

// The report's text in GBK with CR LF line ends.
runtime::Text runTimeErrorText(const RunTimeError& error);

// The report as a message box shows it: the GBK text decoded, one line end per line.
QString runTimeErrorDisplayText(const RunTimeError& error);

// Shows the report in a message box (caption "错误", error icon, OK) without an owner, unloads
// the libraries loaded at run time and ends the process with exit code -1. The cleanup routine
// of a normal end does not run.
[[noreturn]] void reportRunTimeError(const RunTimeError& error);

// The report of an operation on a window or control that is not loaded, the window and the
// control named in its position block.
[[noreturn]] void reportNotLoaded(WindowId window, ControlId control,
                                  const std::vector<FormNames>& forms = formNames());

// "分配 <bytes> 字节内存失败!" in GBK.
runtime::Text memoryExhaustedMessage(std::size_t bytes);
// "分配内存失败!" in GBK, for a failure whose size is not known: a std::bad_alloc does not carry
// it.
runtime::Text memoryExhaustedMessage();

// The report of exhausted memory, then exit code -1. Before the application object exists, or
// when the report itself runs out of memory, the text goes to standard error instead.
[[noreturn]] void reportMemoryExhausted(std::size_t bytes);
[[noreturn]] void reportMemoryExhausted();

// malloc() of at least one byte; a failure ends in reportMemoryExhausted().
void* allocateOrReport(std::size_t bytes);

}  // namespace shell
