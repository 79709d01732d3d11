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

// The lookups of one refresh, sent to the server together when it is made, in the order a
// refresh reads them: the graphics card, then the other rows' prices with the case picture right
// after the case's price, before the power supply's. Their texts depend only on the names the
// rows hold when it is made, which the refresh itself changes only for the graphics card.
class Quotation::Refresh {
  public:
    explicit Refresh(Quotation& quotation) : quotation_(quotation) {
        const catalogue::SessionHandle session = quotation.state_->session();
        const runtime::Text& graphicsCard = quotation.rows_[kGraphicsCardRow].name;
        if (!graphicsCard.empty())
            graphicsCard_ =
                catalogue::sendGraphicsCardLookup(session, graphicsCardName(graphicsCard));
        for (std::size_t i = 0; i < kRowCount; ++i) {
            if (i == kGraphicsCardRow) continue;
            prices_[i] = catalogue::sendPriceLookup(session, tableOf(i), catalogue::kNameColumn,
                                                    pricedName(quotation.rows_[i].name));
            if (i == kCaseRow)
                casePicture_ =
                    catalogue::sendCasePictureLookup(session, quotation.rows_[kCaseRow].name);
        }
    }

    // The category captions, and the graphics card as name + "/鲁大师" + score with its price. A
    // row that already shows such a text was looked up by the part before "/鲁大师", so
    // refreshing twice changes nothing.
    void showGraphicsCard() {
        for (std::size_t i = 0; i < kRowCount; ++i)
            quotation_.display_->showCategoryCaption(i, categories()[i].caption);
        if (!graphicsCard_) {
            quotation_.setPrice(kGraphicsCardRow, {});
            return;
        }
        const catalogue::GraphicsCardLookup card =
            catalogue::readGraphicsCardLookup(std::move(*graphicsCard_));
        quotation_.setName(kGraphicsCardRow, card.name + composedNote() + card.score);
        quotation_.setPrice(kGraphicsCardRow, card.price);
    }

    // The other prices, the case picture and the total.
    void showTheRest() {
        for (std::size_t i = 0; i < kRowCount; ++i) {
            if (i == kGraphicsCardRow) continue;
            quotation_.setPrice(i, catalogue::readPriceLookup(std::move(prices_[i])).price);
            if (i == kCaseRow)
                quotation_.showCasePicture(
                    catalogue::readCasePictureLookup(std::move(casePicture_)));
        }
        quotation_.updateTotalPrice();
    }

    void show() {
        showGraphicsCard();
        showTheRest();
    }

  private:
    Quotation& quotation_;
    std::optional<catalogue::SentGraphicsCardLookup> graphicsCard_;
    std::array<catalogue::SentPriceLookup, kRowCount> prices_;  // none for the graphics card
    catalogue::SentCasePictureLookup casePicture_;
};

Quotation::Quotation(QuotationState& state, QuotationDisplay& display)
    : state_(&state), display_(&display) {
    for (std::size_t i = 0; i < kPresetCount; ++i) presetCaptions_[i] = presets()[i].label;
}

// The statements go out in the order in which each would wait for the one before it, but each
// as soon as its text is known: a preset's listing right behind the lookups of the preset before
// it, and the last refresh's lookups as soon as the graphics card of the refresh before it is
// read, which the last one looks up again. So each load costs the server one round trip.
void Quotation::initialise() {
    setPresetPosition(0);
    const catalogue::SessionHandle session = state_->session();
    constexpr std::size_t kChosen = std::size(kInitialOrder);
    constexpr std::size_t kLoads = kChosen + 1;  // the last preset is loaded once more
    catalogue::SentListing listing =
        catalogue::sendListing(session, presets()[kInitialOrder[0]].table);
    std::optional<Refresh> last;
    for (std::size_t load = 0; load < kLoads; ++load) {
        if (load < kChosen) choose(kInitialOrder[load]);
        std::optional<Refresh> refresh;
        if (showLoadedPreset(catalogue::loadPresetRow(std::move(listing)))) refresh.emplace(*this);
        if (load + 1 < kChosen)
            listing = catalogue::sendListing(session, presets()[kInitialOrder[load + 1]].table);
        else if (load + 1 < kLoads)
            listing = catalogue::sendListing(session, state_->currentPresetTable);
        if (!refresh) continue;
        refresh->showGraphicsCard();
        if (load + 1 == kLoads) last.emplace(*this);
        refresh->showTheRest();
    }
    if (!last) last.emplace(*this);
    last->show();
}

void Quotation::choose(std::size_t preset) {
    state_->currentPresetTable = runtime::Text(presets()[preset].table);
    state_->currentPresetLabel = presets()[preset].label;
    configurationCaption_ = presets()[preset].caption;
    display_->showConfigurationCaption(configurationCaption_);
}

void Quotation::choosePreset(std::size_t preset) {
    choose(preset);
    loadPreset();
}

void Quotation::loadPreset() {
    if (showLoadedPreset(catalogue::loadPresetRow(state_->session(), state_->currentPresetTable)))
        refresh();
}

// What a load shows before its refresh; true when it showed a row, which is then to be refreshed.
bool Quotation::showLoadedPreset(const catalogue::PresetReading& reading) {
    setPresetRange(0, reading.count);
    setPresetPosition(0);
    if (reading.count == 0 || !reading.row) {
        for (std::size_t i = 0; i < kRowCount; ++i) setName(i, {});
        remarks_.clear();
        display_->showRemarks(remarks_);
        return false;
    }
    for (std::size_t i = 0; i < kPresetCount; ++i) {
        if (presets()[i].table != state_->currentPresetTable) continue;
        presetCaptions_[i] =
            state_->currentPresetLabel + "(" + runtime::toText(reading.count) + ")";
        display_->showPresetCaption(i, presetCaptions_[i]);
    }
    showPresetRowTexts(*reading.row);
    return true;
}

void Quotation::browsePreset(int position) {
    presetPosition_ = position;
    const catalogue::PresetReading reading =
        catalogue::browsePresetRow(state_->session(), state_->currentPresetTable, position);
    setPresetRange(presetMinimum_, reading.count - 1);
    if (reading.count == 0 || !reading.row) return;
    showPresetRowTexts(*reading.row);
    refresh();
}

// A preset row's columns come in the order of the category rows, the remarks last.
void Quotation::showPresetRowTexts(const catalogue::PresetRow& shown) {
    static const runtime::Text configuration = runtime::gbk(u8"配置");
    for (std::size_t i = 0; i < kRowCount; ++i) setName(i, shown.columns[i]);
    remarks_ = shown.columns.back();
    display_->showRemarks(remarks_);
    configurationCaption_ = state_->currentPresetLabel + configuration + shown.designation;
    display_->showConfigurationCaption(configurationCaption_);
}

bool Quotation::fillPartList(std::size_t row) {
    if (refill_ && refill_->first == row) {
        catalogue::SentListing listing = std::move(refill_->second);
        refill_.reset();
        return fillPartList(row, std::move(listing));
    }
    return fillPartList(row, catalogue::sendListing(state_->session(), tableOf(row)));
}

bool Quotation::fillPartList(std::size_t row, catalogue::SentListing listing) {
    std::optional<std::vector<runtime::Text>>& parts = rows_[row].parts;
    // The listing is read over the list held: a table that has not changed since is compared
    // with it, not copied. A list held is without repeats, so a listing equal to it is as well.
    std::vector<runtime::Text> names = parts ? std::move(*parts) : std::vector<runtime::Text>();
    const catalogue::Listing listed =
        catalogue::listColumnInto(std::move(listing), catalogue::kNameColumn, names);
    if (listed == catalogue::Listing::none) {
        if (parts) *parts = std::move(names);
        return false;
    }
    if (listed == catalogue::Listing::same) {
        parts = std::move(names);
        display_->showSamePartList(row);
        return true;
    }
    parts = runtime::distinctTexts(std::move(names));
    display_->showPartList(row, *parts);
    return true;
}

bool Quotation::showCategoryChoice(std::size_t row, bool filledAgainAsItDrops) {
    const catalogue::SessionHandle session = state_->session();
    catalogue::SentListing listing = catalogue::sendListing(session, tableOf(row));
    // A row with a list opens it whatever this listing reads.
    if (filledAgainAsItDrops && rows_[row].parts)
        refill_.emplace(row, catalogue::sendListing(session, tableOf(row)));
    fillPartList(row, std::move(listing));
    if (!rows_[row].parts) {
        setState(row, RowState::showingPart);
        return false;
    }
    setState(row, RowState::openChoice);  // the part list shown while it drops down
    return true;
}

void Quotation::endCategoryChoice(std::size_t row) {
    refill_.reset();
    setState(row, RowState::showingPart);
}

void Quotation::selectPart(std::size_t row, const runtime::Text& picked) {
    if (!picked.empty()) {
        setState(row, RowState::showingPart);
        setName(row, picked);
    } else {
        setState(row, RowState::openChoice);
    }
    const catalogue::SessionHandle session = state_->session();
    catalogue::SentPriceLookup price =
        catalogue::sendPriceLookup(session, tableOf(row), catalogue::kNameColumn, picked);
    // The case's picture is looked up by the name its row holds now, with its price.
    std::optional<catalogue::SentCasePictureLookup> picture;
    if (row == kCaseRow) picture = catalogue::sendCasePictureLookup(session, rows_[kCaseRow].name);
    const catalogue::PriceLookup lookup = catalogue::readPriceLookup(std::move(price));
    if (lookup.statementOk) {
        setPrice(row, picked.empty() ? runtime::Text() : lookup.price);
        if (picked.empty()) setState(row, RowState::emptied);
    }
    updateTotalPrice();
    if (picture) showCasePicture(catalogue::readCasePictureLookup(std::move(*picture)));
}

void Quotation::refresh() {
    Refresh(*this).show();
}

void Quotation::showCasePicture(runtime::ByteSet picture) {
    casePicture_ = std::move(picture);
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
