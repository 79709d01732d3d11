// WindowContext: what every handler of the quotation window works on: its controls, found by
// name in the loaded window, and the program-wide state (the session, the current preset).
#pragma once

#include <QString>
#include <string_view>

#include "catalogue/session.h"
#include "shell/program_state.h"
#include "shell/window_framework.h"

namespace quotation {

class WindowContext {
  public:
    WindowContext(shell::WindowFramework& windows, shell::ProgramState& state)
        : windows_(&windows), state_(&state) {}

    // The control of that name and kind; a missing one ends in the run-time error report.
    template <class Kind>
    Kind& control(std::string_view name) const {
        return windows_->control<Kind>(shell::quotationWindowId,
                                       QString::fromUtf8(name.data(), qsizetype(name.size())));
    }

    catalogue::SessionHandle session() const { return state_->session(); }
    shell::ProgramState& state() const { return *state_; }

  private:
    shell::WindowFramework* windows_;
    shell::ProgramState* state_;
};

}  // namespace quotation
