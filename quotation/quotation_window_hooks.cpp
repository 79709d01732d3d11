#include "quotation/quotation_window_hooks.h"

#include <QAbstractButton>
#include <string_view>
#include <vector>

#include "catalogue/schema.h"
#include "controls/combo_box.h"
#include "controls/h_scroll_bar.h"
#include "controls/timer_control.h"
#include "quotation/categories.h"
#include "quotation/category_row.h"
#include "quotation/order_message.h"
#include "quotation/part_picker.h"
#include "quotation/presets.h"

namespace quotation {

namespace {

enum class Event { clicked, listItemSelected, listAboutToDropDown, positionChanged, timerTick };

using Handler = std::function<void(const WindowContext&)>;

struct Binding {
    std::string_view control;
    Event event;
    Handler handler;
};

using RowHandler = void (*)(const WindowContext&, const CategoryRow&);

// The handler for the row of a category table.
Handler forRow(std::string_view table, RowHandler handler) {
    return [table, handler](const WindowContext& window) {
        handler(window, categoryRow(window, categoryOf(table)));
    };
}

Handler choosePreset(std::string_view table) {
    return [table](const WindowContext& window) { choosePreset(window, presetOf(table)); };
}

// Connected in this order, so that a control with two bindings runs them in this order.
std::vector<Binding> bindings(TimeSource now) {
    std::vector<Binding> table = {
        {"按钮图形", Event::clicked, choosePreset("txpzd")},
        {"按钮办公", Event::clicked, choosePreset("bgpzd")},
        {"按钮游戏", Event::clicked, choosePreset("yxpzd")},
        {"按钮特价", Event::clicked, choosePreset("tjpzd")},
        {"横向滚动条", Event::positionChanged, browsePreset},
        {"时钟1", Event::timerTick,
         [now = std::move(now)](const WindowContext& window) { updateClock(window, now); }},
        {"按钮下单", Event::clicked, [](const WindowContext&) { showOrderMessage(); }},
    };
    for (const Category& category : categories()) {
        table.push_back(
            {category.button, Event::clicked, forRow(category.table, showCategoryChoice)});
        table.push_back(
            {category.comboBox, Event::listItemSelected, forRow(category.table, selectPart)});
    }
    table.insert(table.end(),
                 {
                     {"组合框机箱", Event::listItemSelected, showCasePicture},
                     {"组合框cpu", Event::listAboutToDropDown, forRow("cpu", fillPartList)},
                     {"组合框散热器", Event::listAboutToDropDown, forRow("srq", fillPartList)},
                     {"组合框主板", Event::listAboutToDropDown, forRow("zb", fillPartList)},
                 });
    return table;
}

void bind(const WindowContext& window, const Binding& binding) {
    auto run = [window, handler = binding.handler] { handler(window); };
    switch (binding.event) {
        case Event::clicked: {
            auto& button = window.control<QAbstractButton>(binding.control);
            QObject::connect(&button, &QAbstractButton::clicked, &button, run);
            break;
        }
        case Event::listItemSelected: {
            auto& comboBox = window.control<controls::ComboBox>(binding.control);
            QObject::connect(&comboBox, &controls::ComboBox::listItemSelected, &comboBox, run);
            break;
        }
        case Event::listAboutToDropDown: {
            auto& comboBox = window.control<controls::ComboBox>(binding.control);
            QObject::connect(&comboBox, &controls::ComboBox::listAboutToDropDown, &comboBox, run);
            break;
        }
        case Event::positionChanged: {
            auto& scrollBar = window.control<controls::HScrollBar>(binding.control);
            QObject::connect(&scrollBar, &controls::HScrollBar::positionChanged, &scrollBar, run);
            break;
        }
        case Event::timerTick: {
            auto& timer = window.control<controls::TimerControl>(binding.control);
            QObject::connect(&timer, &controls::TimerControl::tick, &timer, run);
            break;
        }
    }
}

}  // namespace

windows::WindowHooks quotationWindowHooks(QuotationState& state, TimeSource now) {
    windows::WindowHooks hooks;
    hooks.bindEvents = [&state, now = std::move(now)](windows::WindowFramework& windows, QWidget&) {
        const WindowContext window(windows, state);
        for (const Binding& binding : bindings(now)) bind(window, binding);
    };
    hooks.created = [&state](windows::WindowFramework& windows, QWidget&) {
        initialisePresets(WindowContext(windows, state));
    };
    return hooks;
}

}  // namespace quotation
