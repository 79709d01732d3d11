/*
 * Chooses a preset by storing its table and label in the window state, then loads that table's
 * first row into the category edit boxes, the remarks label and the group caption, and refreshes
 * the quotation. The horizontal scroll bar holds the row index. Loading sets its range to 0
 * through the row count, while browsing reads the row at its position and sets the maximum to
 * count minus one. At start-up each preset is chosen in turn, so each button shows its count.
 */
#include "quotation/presets.h"

#include "controls/button.h"
#include "controls/group_box.h"
#include "controls/h_scroll_bar.h"
#include "controls/label.h"
#include "controls/timer_control.h"
#include "quotation/category_row.h"
#include "quotation/quotation_refresh.h"

namespace quotation {

namespace {

constexpr std::string_view kScrollBar = "横向滚动条";
constexpr std::string_view kClockTimer = "时钟1";
constexpr std::string_view kConfigurationGroup = "分组框配置单";
constexpr std::string_view kRemarksLabel = "标签备注";
constexpr int kClockPeriod = 1;  // milliseconds

// The presets in the order the window loads them; the last one stays current.
constexpr std::string_view kInitialOrder[] = {"txpzd", "tjpzd", "yxpzd", "bgpzd"};

// A preset row's columns come in the order of the category rows, the remarks last.
void showPresetRow(const WindowContext& window, const catalogue::PresetRow& row) {
    // Built once from its GBK form and reused on every later call.
    static const runtime::Text configuration = runtime::gbk(u8"配置");
    for (std::size_t i = 0; i < categories().size(); ++i)
        window.control<controls::EditBox>(categories()[i].editBox).setContent(row.columns[i]);
    // The remarks are read from columns.back(), so a row must hold one more column than there are
    // categories, or the last category's name would show as the remarks.
    window.control<controls::Label>(kRemarksLabel).setCaption(row.columns.back());
    window.control<controls::GroupBox>(kConfigurationGroup)
        .setCaption(window.state().currentPresetLabel + configuration + row.designation);
    refreshQuotation(window);
}

void emptyPresetRow(const WindowContext& window) {
    for (const Category& category : categories())
        window.control<controls::EditBox>(category.editBox).setContent({});
    window.control<controls::Label>(kRemarksLabel).setCaption({});
}

void showPresetCount(const WindowContext& window, std::int32_t count) {
    const QuotationState& state = window.state();
    for (const Preset& preset : presets()) {
        // Only the button whose table matches the current one gets the count. For example, 12 rows
        // give label + "(12)".
        if (preset.table != state.currentPresetTable) continue;
        window.control<controls::Button>(preset.button)
            .setCaption(state.currentPresetLabel + "(" + runtime::toText(count) + ")");
    }
}

}  // namespace

void initialisePresets(const WindowContext& window) {
    window.control<controls::HScrollBar>(kScrollBar).setPosition(0);
    window.control<controls::TimerControl>(kClockTimer).setPeriod(kClockPeriod);
    // Each choice loads and refreshes its own table. The last preset is then loaded once more and
    // refreshed again.
    for (std::string_view table : kInitialOrder) choosePreset(window, presetOf(table));
    loadPreset(window);
    refreshQuotation(window);
}

void choosePreset(const WindowContext& window, const Preset& preset) {
    QuotationState& state = window.state();
    state.currentPresetTable = runtime::Text(preset.table);
    state.currentPresetLabel = preset.label;
    window.control<controls::GroupBox>(kConfigurationGroup).setCaption(preset.caption);
    loadPreset(window);
}

void loadPreset(const WindowContext& window) {
    const catalogue::PresetReading reading =
        catalogue::loadPresetRow(window.session(), window.state().currentPresetTable);
    auto& scrollBar = window.control<controls::HScrollBar>(kScrollBar);
    scrollBar.setMinimumBound(0);
    scrollBar.setMaximumBound(reading.count);
    scrollBar.setPosition(0);
    // An empty table or a missing row returns here, so the preset button keeps its old caption.
    if (reading.count == 0 || !reading.row) {
        emptyPresetRow(window);
        return;
    }
    showPresetCount(window, reading.count);
    showPresetRow(window, *reading.row);
}

void browsePreset(const WindowContext& window) {
    auto& scrollBar = window.control<controls::HScrollBar>(kScrollBar);
    const catalogue::PresetReading reading = catalogue::browsePresetRow(
        window.session(), window.state().currentPresetTable, scrollBar.position());
    // For 5 rows the maximum becomes 4, which is one less than loadPreset sets for the same table.
    scrollBar.setMaximumBound(reading.count - 1);
    if (reading.count == 0 || !reading.row) return;
    showPresetRow(window, *reading.row);
}

}  // namespace quotation
