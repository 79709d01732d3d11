/*
 * Gives the window framework two hooks: build makes a QuotationWindow on the state and clock;
 * created casts the made window back and initialises it.
 */
#include "quotation/quotation_window_hooks.h"

namespace quotation {

windows::WindowHooks quotationWindowHooks(QuotationState& state, TimeSource now) {
    windows::WindowHooks hooks;
    hooks.build = [&state, now = std::move(now)] { return new QuotationWindow(state, now); };
    hooks.created = [](windows::WindowFramework&, QWidget& window) {
        static_cast<QuotationWindow&>(window).initialise();
    };
    return hooks;
}

}  // namespace quotation
