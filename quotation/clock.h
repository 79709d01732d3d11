// The date-and-time strip of the quotation window, brought up to date on every timer tick.
#pragma once

#include <array>
#include <functional>

#include "quotation/transparent_label.h"
#include "quotation/window_context.h"
#include "runtime/datetime.h"

namespace quotation {

// Where the clock takes the local time from: runtime::now, or a fixed time in tests.
using TimeSource = std::function<runtime::DateTime()>;

// The strip's six value labels (year, month, day, hour, minute, second), found once: the timer
// ticks many times a second, and finding a control by name walks the whole window.
class ClockStrip {
  public:
    explicit ClockStrip(const WindowContext& window);

    // Reads the time once and writes each field whose text differs from its label's caption.
    // All but the year have at least two digits.
    void updateClock(const TimeSource& now) const;

  private:
    std::array<TransparentLabel*, 6> labels_;
};

// The text with "0" put before it up to the width in bytes; a longer text stays as it is.
runtime::Text padWithZeros(const runtime::Text& text, int width);

}  // namespace quotation
