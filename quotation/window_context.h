// WindowContext: what every handler of the quotation window works on: its controls, found by
// name in the loaded window, and the program-wide state (the session, the current preset).
//
// The controls are indexed by name once, when the context is made for a loaded window: finding a
// control by name walks the whole window, and a browse step asks for some sixty of them.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/session.h"
#include "quotation/quotation_state.h"
#include "windows/window_framework.h"

namespace quotation {

class WindowContext {
  public:
    // The quotation window must be loaded.
    WindowContext(windows::WindowFramework& windows, QuotationState& state);

    // The control of that name and kind; a missing one ends in the run-time error report.
    template <class Kind>
    Kind& control(std::string_view name) const {
        const auto found = controls_->find(name);
        if (found != controls_->end()) {
            if (auto* control = qobject_cast<Kind*>(found->second)) return *control;
        }
        return windows_->control<Kind>(windows::quotationWindowId,
                                       QString::fromUtf8(name.data(), qsizetype(name.size())));
    }

    catalogue::SessionHandle session() const { return state_->session(); }
    QuotationState& state() const { return *state_; }

  private:
    using ControlsByName = std::map<std::string, QObject*, std::less<>>;

    windows::WindowFramework* windows_;
    QuotationState* state_;
    std::shared_ptr<const ControlsByName> controls_;
};

}  // namespace quotation
