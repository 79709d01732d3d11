// The quotation window's hooks for the window framework: the window made with its form, and its
// creation handler.
#pragma once

#include "quotation/quotation_state.h"
#include "quotation/quotation_window.h"
#include "windows/window_framework.h"

namespace quotation {

// The window works on the state's session and current preset; the clock reads `now`.
windows::WindowHooks quotationWindowHooks(QuotationState& state, TimeSource now = runtime::now);

}  // namespace quotation
