#include "quotation/presets.h"

#include "quotation/button.h"
#include "quotation/category_row.h"
#include "quotation/group_box.h"
#include "quotation/h_scroll_bar.h"
#include "quotation/label.h"
#include "quotation/quotation_refresh.h"
#include "quotation/timer_control.h"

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
    static const runtime::Text configuration = runtime::gbk(u8"配置");
    for (std::size_t i = 0; i < catalogue::categories().size(); ++i)
        window.control<EditBox>(catalogue::categories()[i].editBox).setContent(row.columns[i]);
    window.control<Label>(kRemarksLabel).setCaption(row.columns.back());
    window.control<GroupBox>(kConfigurationGroup)
        .setCaption(window.state().currentPresetLabel + configuration + row.designation);
    refreshQuotation(window);
}

void emptyPresetRow(const WindowContext& window) {
    for (const catalogue::Category& category : catalogue::categories())
        window.control<EditBox>(category.editBox).setContent({});
    window.control<Label>(kRemarksLabel).setCaption({});
}

void showPresetCount(const WindowContext& window, std::int32_t count) {
    const shell::ProgramState& state = window.state();
    for (const catalogue::Preset& preset : catalogue::presets()) {
        if (preset.table != state.currentPresetTable) continue;
        window.control<Button>(preset.button)
            .setCaption(state.currentPresetLabel + "(" + runtime::toText(count) + ")");
    }
}

}  // namespace

void initialisePresets(const WindowContext& window) {
    window.control<HScrollBar>(kScrollBar).setPosition(0);
    window.control<TimerControl>(kClockTimer).setPeriod(kClockPeriod);
    for (std::string_view table : kInitialOrder) choosePreset(window, presetOf(table));
    loadPreset(window);
    refreshQuotation(window);
}

void choosePreset(const WindowContext& window, const catalogue::Preset& preset) {
    shell::ProgramState& state = window.state();
    state.currentPresetTable = runtime::Text(preset.table);
    state.currentPresetLabel = preset.label;
    window.control<GroupBox>(kConfigurationGroup).setCaption(preset.caption);
    loadPreset(window);
}

void loadPreset(const WindowContext& window) {
    const catalogue::PresetReading reading =
        catalogue::loadPresetRow(window.session(), window.state().currentPresetTable);
    auto& scrollBar = window.control<HScrollBar>(kScrollBar);
    scrollBar.setMinimumBound(0);
    scrollBar.setMaximumBound(reading.count);
    scrollBar.setPosition(0);
    if (reading.count == 0 || !reading.row) {
        emptyPresetRow(window);
        return;
    }
    showPresetCount(window, reading.count);
    showPresetRow(window, *reading.row);
}

void browsePreset(const WindowContext& window) {
    auto& scrollBar = window.control<HScrollBar>(kScrollBar);
    const catalogue::PresetReading reading = catalogue::browsePresetRow(
        window.session(), window.state().currentPresetTable, scrollBar.position());
    scrollBar.setMaximumBound(reading.count - 1);
    if (reading.count == 0 || !reading.row) return;
    showPresetRow(window, *reading.row);
}

}  // namespace quotation
