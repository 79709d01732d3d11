#include "quotation/quotation_window_hooks.h"

#include <QWidget>

#include "quotation/quotation_window.h"

namespace quotation {

windows::WindowHooks quotationWindowHooks(QuotationState& state, TimeSource now) {
    windows::WindowHooks hooks;
    // The window's behaviour lives in an object the form owns, made when the form exists and
    // started by the creation handler.
    hooks.bindEvents = [&state, now = std::move(now)](windows::WindowFramework& windows, QWidget&) {
        new QuotationWindow(windows, state, now);
    };
    hooks.created = [](windows::WindowFramework&, QWidget& form) {
        form.findChild<QuotationWindow*>(QString(), Qt::FindDirectChildrenOnly)->created();
    };
    return hooks;
}

}  // namespace quotation
