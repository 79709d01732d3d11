// Window ids name the window definitions; control ids name the controls inside one window.
#pragma once

#include <cstdint>

namespace windows {

using WindowId = std::int32_t;
using ControlId = std::int32_t;

inline constexpr WindowId startUpWindowId = 0x52010001;
inline constexpr WindowId quotationWindowId = 0x52012C3C;

// Control id 0 stands for the window itself; the controls are numbered from 1 in the order of
// their definition. A name that no definition holds has no id.
inline constexpr ControlId windowItselfId = 0;
inline constexpr ControlId unknownControlId = -1;

}  // namespace windows
