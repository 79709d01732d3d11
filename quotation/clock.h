// The date-and-time strip of the quotation window, brought up to date on every timer tick.
#pragma once

#include <functional>

#include "quotation/window_context.h"
#include "runtime/datetime.h"

namespace quotation {

// Where the clock takes the local time from: runtime::now, or a fixed time in tests.
using TimeSource = std::function<runtime::DateTime()>;

// Reads the time once and writes year, month, day, hour, minute and second into their labels,
// each only when its text differs from the label's caption. All but the year have at least two
// digits.
void updateClock(const WindowContext& window, const TimeSource& now);

}  // namespace quotation
