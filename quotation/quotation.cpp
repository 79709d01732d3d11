#include "quotation/quotation.h"

#include "runtime/distinct_texts.h"
#include "runtime/text_between.h"

namespace quotation {

namespace {

constexpr std::size_t kGraphicsCardRow = 4;  // xk
constexpr std::size_t kCaseRow = 7;          // jx

// The presets in the order the window loads them; the last one stays current.
constexpr std::size_t kInitialOrder[] = {0, 3, 2, 1};  // txpzd, tjpzd, yxpzd, bgpzd

const runtime::Text& benchmarkNote() {
    static const runtime::Text note = runtime::gbk(u8"鲁大师");
    return note;
}

const runtime::Text& composedNote() {
    static const runtime::Text note = "/" + benchmarkNote();
    return note;
}

// The graphics card's name in its row: the part before "/鲁大师" of a text a refresh composed
// (name + "/鲁大师" + score, no ":" after the note), else the whole text.
runtime::Text graphicsCardName(const runtime::Text& shown) {
    const int at = runtime::findText(shown, composedNote());
    if (at == -1) return shown;
    const std::size_t after = std::size_t(at - 1) + composedNote().size();
    if (after < shown.size() && shown[after] == ':') return shown;
    return runtime::leftText(shown, at - 1);
}

// The name a preset cell is priced by: the part before "/" of name + "/鲁大师:" + score.
runtime::Text pricedName(const runtime::Text& shown) {
    if (runtime::textBetween(shown, "/", ":", 0, false) == benchmarkNote())
        return runtime::textBefore(shown, "/", 0, false);
    return shown;
}

std::string_view tableOf(std::size_t row) {
    return categories()[row].table;
}

}  // namespace

Quotation::Quotation(QuotationState& state, QuotationDisplay& display)
    : state_(&state), display_(&display) {
    for (std::size_t i = 0; i < kPresetCount; ++i) presetCaptions_[i] = presets()[i].label;
}

void Quotation::initialise() {
    setPresetPosition(0);
    for (std::size_t preset : kInitialOrder) choosePreset(preset);
    loadPreset();
    refresh();
}

void Quotation::choosePreset(std::size_t preset) {
    state_->currentPresetTable = runtime::Text(presets()[preset].table);
    state_->currentPresetLabel = presets()[preset].label;
    configurationCaption_ = presets()[preset].caption;
    display_->showConfigurationCaption(configurationCaption_);
    loadPreset();
}

void Quotation::loadPreset() {
    const catalogue::PresetReading reading =
        catalogue::loadPresetRow(state_->session(), state_->currentPresetTable);
    setPresetRange(0, reading.count);
    setPresetPosition(0);
    if (reading.count == 0 || !reading.row) {
        for (std::size_t i = 0; i < kRowCount; ++i) setName(i, {});
        remarks_.clear();
        display_->showRemarks(remarks_);
        return;
    }
    for (std::size_t i = 0; i < kPresetCount; ++i) {
        if (presets()[i].table != state_->currentPresetTable) continue;
        presetCaptions_[i] =
            state_->currentPresetLabel + "(" + runtime::toText(reading.count) + ")";
        display_->showPresetCaption(i, presetCaptions_[i]);
    }
    showPresetRow(*reading.row);
}

void Quotation::browsePreset(int position) {
    presetPosition_ = position;
    const catalogue::PresetReading reading =
        catalogue::browsePresetRow(state_->session(), state_->currentPresetTable, position);
    setPresetRange(presetMinimum_, reading.count - 1);
    if (reading.count == 0 || !reading.row) return;
    showPresetRow(*reading.row);
}

// A preset row's columns come in the order of the category rows, the remarks last.
void Quotation::showPresetRow(const catalogue::PresetRow& shown) {
    static const runtime::Text configuration = runtime::gbk(u8"配置");
    for (std::size_t i = 0; i < kRowCount; ++i) setName(i, shown.columns[i]);
    remarks_ = shown.columns.back();
    display_->showRemarks(remarks_);
    configurationCaption_ = state_->currentPresetLabel + configuration + shown.designation;
    display_->showConfigurationCaption(configurationCaption_);
    refresh();
}

bool Quotation::fillPartList(std::size_t row) {
    std::optional<std::vector<runtime::Text>>& parts = rows_[row].parts;
    // The listing is read over the list held: a table that has not changed since is compared
    // with it, not copied. A list held is without repeats, so a listing equal to it is as well.
    std::vector<runtime::Text> names = parts ? std::move(*parts) : std::vector<runtime::Text>();
    const catalogue::Listing listing =
        catalogue::listColumnInto(state_->session(), tableOf(row), catalogue::kNameColumn, names);
    if (listing == catalogue::Listing::none) {
        if (parts) *parts = std::move(names);
        return false;
    }
    if (listing == catalogue::Listing::same) {
        parts = std::move(names);
        display_->showSamePartList(row);
        return true;
    }
    parts = runtime::distinctTexts(std::move(names));
    display_->showPartList(row, *parts);
    return true;
}

bool Quotation::showCategoryChoice(std::size_t row) {
    fillPartList(row);
    if (!rows_[row].parts) {
        setState(row, RowState::showingPart);
        return false;
    }
    setState(row, RowState::openChoice);  // the part list shown while it drops down
    return true;
}

void Quotation::endCategoryChoice(std::size_t row) {
    setState(row, RowState::showingPart);
}

void Quotation::selectPart(std::size_t row, const runtime::Text& picked) {
    if (!picked.empty()) {
        setState(row, RowState::showingPart);
        setName(row, picked);
    } else {
        setState(row, RowState::openChoice);
    }
    const catalogue::PriceLookup lookup =
        catalogue::lookUpPrice(state_->session(), tableOf(row), catalogue::kNameColumn, picked);
    if (lookup.statementOk) {
        setPrice(row, picked.empty() ? runtime::Text() : lookup.price);
        if (picked.empty()) setState(row, RowState::emptied);
    }
    updateTotalPrice();
    if (row == kCaseRow) showCasePicture();
}

void Quotation::refresh() {
    for (std::size_t i = 0; i < kRowCount; ++i)
        display_->showCategoryCaption(i, categories()[i].caption);
    refreshGraphicsCard();
    for (std::size_t i = 0; i < kRowCount; ++i) {
        if (i == kGraphicsCardRow) continue;
        priceOfOneCategory(i);
        // The case picture comes right after the case's price, before the power supply's.
        if (i == kCaseRow) showCasePicture();
    }
    updateTotalPrice();
}

void Quotation::priceOfOneCategory(std::size_t row) {
    const runtime::Text name = pricedName(rows_[row].name);
    setPrice(row,
             catalogue::lookUpPrice(state_->session(), tableOf(row), catalogue::kNameColumn, name)
                 .price);
}

// The graphics card as name + "/鲁大师" + score with its price. A row that already shows such a
// text is looked up by the part before "/鲁大师", so refreshing twice changes nothing.
void Quotation::refreshGraphicsCard() {
    const runtime::Text& shown = rows_[kGraphicsCardRow].name;
    if (shown.empty()) {
        setPrice(kGraphicsCardRow, {});
        return;
    }
    const catalogue::GraphicsCardLookup card =
        catalogue::lookUpGraphicsCard(state_->session(), graphicsCardName(shown));
    setName(kGraphicsCardRow, card.name + composedNote() + card.score);
    setPrice(kGraphicsCardRow, card.price);
}

void Quotation::showCasePicture() {
    casePicture_ = catalogue::lookUpCasePicture(state_->session(), rows_[kCaseRow].name);
    display_->showCasePicture(casePicture_);
}

void Quotation::updateTotalPrice() {
    double total = 0.0;
    for (const Row& row : rows_) total += runtime::toInteger(row.price);
    total_ = runtime::toText(total);
    display_->showTotal(total_);
}

void Quotation::setName(std::size_t row, runtime::Text name) {
    rows_[row].name = std::move(name);
    display_->showName(row, rows_[row].name);
}

void Quotation::setPrice(std::size_t row, runtime::Text price) {
    rows_[row].price = std::move(price);
    display_->showPrice(row, rows_[row].price);
}

void Quotation::setState(std::size_t row, RowState state) {
    rows_[row].state = state;
    display_->showRowState(row, state);
}

void Quotation::setPresetRange(int minimum, int maximum) {
    presetMinimum_ = minimum;
    presetMaximum_ = maximum;
    display_->showPresetRange(minimum, maximum);
}

void Quotation::setPresetPosition(int position) {
    presetPosition_ = position;
    display_->showPresetPosition(position);
}

std::array<runtime::Text, 6> clockTexts(runtime::DateTime time) {
    return {runtime::toText(runtime::year(time)),
            padWithZeros(runtime::toText(runtime::month(time)), 2),
            padWithZeros(runtime::toText(runtime::day(time)), 2),
            padWithZeros(runtime::toText(runtime::hour(time)), 2),
            padWithZeros(runtime::toText(runtime::minute(time)), 2),
            padWithZeros(runtime::toText(runtime::second(time)), 2)};
}

runtime::Text padWithZeros(const runtime::Text& text, int width) {
    const int missing = width - runtime::textLength(text);
    return runtime::repeatText(missing, "0") + text;
}

}  // namespace quotation
