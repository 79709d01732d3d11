#include "quotation/quotation_window_hooks.h"

#include <QWidget>

#include "quotation/quotation_window.h"
#include "quotation/quote_actions.h"

namespace quotation {

windows::WindowHooks quotationWindowHooks(QuotationState& state, TimeSource now) {
    windows::WindowHooks hooks;
    // The window's behaviour lives in an object the form owns, made when the form exists and
    // started by the creation handler.
    hooks.bindEvents = [&state, now = std::move(now)](windows::WindowFramework& windows,
                                                      QWidget& form) {
        const QuotationWindow* window = new QuotationWindow(windows, state, now);
        // Print, save and copy the quote the window shows.
        new QuoteActions(form, [window] { return window->shownQuote(); });
    };
    hooks.created = [](windows::WindowFramework&, QWidget& form) {
        form.findChild<QuotationWindow*>(QString(), Qt::FindDirectChildrenOnly)->created();
    };
    return hooks;
}

}  // namespace quotation
