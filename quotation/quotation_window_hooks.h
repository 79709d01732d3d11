// The quotation window's event bindings and creation handler.
#pragma once

#include "quotation/clock.h"
#include "quotation/quotation_state.h"
#include "windows/window_framework.h"

namespace quotation {

// The handlers work on the state's session and current preset; the clock reads `now`.
windows::WindowHooks quotationWindowHooks(QuotationState& state, TimeSource now = runtime::now);

}  // namespace quotation
