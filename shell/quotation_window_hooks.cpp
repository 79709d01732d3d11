/*
 * Builds the quotation window's hooks: binding events turns a table of control names, signal kinds
 * and handlers into signal connections, and creation initialises the presets. Each handler gets a
 * WindowContext over the window framework and the shared program state, and looks up what it needs
 * only when its signal fires.
 */
#include "shell/quotation_window_hooks.h"

#include <QAbstractButton>
#include <string_view>
#include <vector>

#include "catalogue/schema.h"
#include "quotation/category_row.h"
#include "quotation/combo_box.h"
#include "quotation/h_scroll_bar.h"
#include "quotation/order_message.h"
#include "quotation/part_picker.h"
#include "quotation/presets.h"
#include "quotation/quote_actions.h"
#include "quotation/timer_control.h"
#include "quotation/window_quote.h"

namespace shell {

namespace {

using quotation::WindowContext;

// The signal kinds a binding can name; bind has one case for each of them.
enum class Event { clicked, listItemSelected, listAboutToDropDown, positionChanged, timerTick };

using Handler = std::function<void(const WindowContext&)>;

// One row of the binding table: the control's object name, which of its signals to use, and what
// runs then.
struct Binding {
    std::string_view control;
    Event event;
    Handler handler;
};

using RowHandler = void (*)(const WindowContext&, const quotation::CategoryRow&);

// The handler for the row of a category table.
Handler forRow(std::string_view table, RowHandler handler) {
    // The row is looked up on each call, not at binding time, so the handler always works on the
    // category's current row.
    return [table, handler](const WindowContext& window) {
        handler(window, quotation::categoryRow(window, quotation::categoryOf(table)));
    };
}

Handler choosePreset(std::string_view table) {
    return [table](const WindowContext& window) {
        quotation::choosePreset(window, quotation::presetOf(table));
    };
}

// Connected in this order, so that a control with two bindings runs them in this order.
std::vector<Binding> bindings(quotation::TimeSource now) {
    // Built afresh on each call; the timer's handler owns the time source moved into it.
    std::vector<Binding> table = {
        {"按钮图形", Event::clicked, choosePreset("txpzd")},
        {"按钮办公", Event::clicked, choosePreset("bgpzd")},
        {"按钮游戏", Event::clicked, choosePreset("yxpzd")},
        {"按钮特价", Event::clicked, choosePreset("tjpzd")},
        {"横向滚动条", Event::positionChanged, quotation::browsePreset},
        {"时钟1", Event::timerTick,
         [now = std::move(now)](const WindowContext& window) {
             quotation::updateClock(window, now);
         }},
        {"按钮下单", Event::clicked, [](const WindowContext&) { quotation::showOrderMessage(); }},
    };
    // Two entries per catalogue category: its button shows the category choice, and picking an
    // item in its combo box selects the part.
    for (const catalogue::Category& category : catalogue::categories()) {
        table.push_back({category.button, Event::clicked,
                         forRow(category.table, quotation::showCategoryChoice)});
        table.push_back({category.comboBox, Event::listItemSelected,
                         forRow(category.table, quotation::selectPart)});
    }
    // Appended after the category entries, so if 组合框机箱 is also a category's combo box, selectPart
    // runs before showCasePicture on the same signal.
    table.insert(
        table.end(),
        {
            {"组合框机箱", Event::listItemSelected, quotation::showCasePicture},
            {"组合框cpu", Event::listAboutToDropDown, forRow("cpu", quotation::fillPartList)},
            {"组合框散热器", Event::listAboutToDropDown, forRow("srq", quotation::fillPartList)},
            {"组合框主板", Event::listAboutToDropDown, forRow("zb", quotation::fillPartList)},
        });
    return table;
}

void bind(const WindowContext& window, const Binding& binding) {
    // The slot holds its own copies of the context and handler, so it keeps working after the
    // temporary binding table is gone.
    auto run = [window, handler = binding.handler] { handler(window); };
    switch (binding.event) {
        case Event::clicked: {
            auto& button = window.control<QAbstractButton>(binding.control);
            // The control is the connection's context object, so the connection ends when the
            // control is destroyed.
            QObject::connect(&button, &QAbstractButton::clicked, &button, run);
            break;
        }
        case Event::listItemSelected: {
            auto& comboBox = window.control<quotation::ComboBox>(binding.control);
            QObject::connect(&comboBox, &quotation::ComboBox::listItemSelected, &comboBox, run);
            break;
        }
        case Event::listAboutToDropDown: {
            auto& comboBox = window.control<quotation::ComboBox>(binding.control);
            QObject::connect(&comboBox, &quotation::ComboBox::listAboutToDropDown, &comboBox, run);
            break;
        }
        case Event::positionChanged: {
            auto& scrollBar = window.control<quotation::HScrollBar>(binding.control);
            QObject::connect(&scrollBar, &quotation::HScrollBar::positionChanged, &scrollBar, run);
            break;
        }
        case Event::timerTick: {
            auto& timer = window.control<quotation::TimerControl>(binding.control);
            QObject::connect(&timer, &quotation::TimerControl::tick, &timer, run);
            break;
        }
    }
}

}  // namespace

WindowHooks quotationWindowHooks(ProgramState& state, quotation::TimeSource now) {
    WindowHooks hooks;
    // The state is held by reference and must outlive the hooks; the default programState() object
    // is static.
    hooks.bindEvents = [&state, now = std::move(now)](WindowFramework& windows, QWidget& widget) {
        const WindowContext window(windows, state);
        // Each call builds and connects a fresh table, so running bindEvents twice for one widget
        // connects every handler twice.
        for (const Binding& binding : bindings(now)) bind(window, binding);
        // Print, save and copy the quote the window shows.
        new quotation::QuoteActions(widget, [window] { return quotation::shownQuote(window); });
    };
    hooks.created = [&state](WindowFramework& windows, QWidget&) {
        quotation::initialisePresets(WindowContext(windows, state));
    };
    return hooks;
}

}  // namespace shell
