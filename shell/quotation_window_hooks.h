// The quotation window's event bindings and creation handler.
#pragma once

#include "quotation/clock.h"
#include "shell/program_state.h"
#include "shell/window_framework.h"

namespace shell {

// The handlers work on the state's session and current preset; the clock reads `now`.
WindowHooks quotationWindowHooks(ProgramState& state = programState(),
                                 quotation::TimeSource now = runtime::now);

}  // namespace shell
