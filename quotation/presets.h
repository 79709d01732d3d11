// The preset configurations: the four preset buttons, the scroll bar that steps through the
// current preset's rows, and what the window does when it has been created.
#pragma once

#include "catalogue/schema.h"
#include "quotation/categories.h"
#include "quotation/window_context.h"

namespace quotation {

// Starts the clock, loads the four presets (图形, 特价, 游戏, 办公) so that every preset button
// shows its count, and leaves 办公 current with its first row shown.
void initialisePresets(const WindowContext& window);

// Makes the preset current and loads it.
void choosePreset(const WindowContext& window, const Preset& preset);

// The current preset's first row; the scroll bar runs from 0 to the row count and the preset's
// button shows label(count). An empty or unreadable table empties the nine edit boxes and the
// remarks and changes nothing else.
void loadPreset(const WindowContext& window);

// The current preset's row at the scroll bar's position (the first row when there is none
// there); the scroll bar's maximum becomes the row count - 1.
void browsePreset(const WindowContext& window);

}  // namespace quotation
