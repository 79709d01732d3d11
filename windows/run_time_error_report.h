// Shows the run-time error report and ends the program.
#pragma once

#include <QString>

#include "windows/run_time_error.h"

namespace windows {

// The report as a message box shows it: the GBK text decoded, one line end per line.
QString runTimeErrorDisplayText(const RunTimeError& error);

// Shows the report in a message box (caption "错误", error icon, OK) without an owner, unloads
// the libraries loaded at run time and ends the process with exit code -1. The cleanup routine
// of a normal end does not run.
[[noreturn]] void reportRunTimeError(const RunTimeError& error);

}  // namespace windows
