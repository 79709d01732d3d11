// The names of the program's windows and of their controls, as their forms give them, for the
// position block of the run-time error report. Generated at build time from the .ui files.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace shell {

using WindowId = std::int32_t;
using ControlId = std::int32_t;

inline constexpr WindowId startUpWindowId = 0x52010001;
inline constexpr WindowId quotationWindowId = 0x52012C3C;

// Control id 0 stands for the window itself; the controls are numbered from 1 in the order of
// their form. A name that no form holds has no id.
inline constexpr ControlId windowItselfId = 0;
inline constexpr ControlId unknownControlId = -1;

struct FormNames {
    std::uint32_t windowId;
    std::u8string_view window;                 // the top widget's object name
    std::vector<std::u8string_view> controls;  // control id = index + 1
};

// The program's two forms: the start-up window and the quotation window.
const std::vector<FormNames>& formNames();

}  // namespace shell
