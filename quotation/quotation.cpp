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
    explicit Refresh(Quotation& quotation) : m_quotation(quotation) {
        const catalogue::SessionHandle session = quotation.m_state->session();
        const runtime::Text& graphicsCard = quotation.m_rows[kGraphicsCardRow].name;
        if (!graphicsCard.empty())
            m_graphicsCard =
                catalogue::sendGraphicsCardLookup(session, graphicsCardName(graphicsCard));
        for (std::size_t i = 0; i < kRowCount; ++i) {
            if (i == kGraphicsCardRow) continue;
            m_prices[i] = catalogue::sendPriceLookup(session, tableOf(i), catalogue::kNameColumn,
                                                     pricedName(quotation.m_rows[i].name));
            if (i == kCaseRow)
                m_casePicture =
                    catalogue::sendCasePictureLookup(session, quotation.m_rows[kCaseRow].name);
        }
    }

    // The category captions, and the graphics card as name + "/鲁大师" + score with its price. A
    // row that already shows such a text was looked up by the part before "/鲁大师", so
    // refreshing twice changes nothing.
    void showGraphicsCard() {
        for (std::size_t i = 0; i < kRowCount; ++i)
            m_quotation.m_display->showCategoryCaption(i, categories()[i].caption);
        if (!m_graphicsCard) {
            m_quotation.setPrice(kGraphicsCardRow, {});
            return;
        }
        const catalogue::GraphicsCardLookup card =
            catalogue::readGraphicsCardLookup(std::move(*m_graphicsCard));
        m_quotation.setName(kGraphicsCardRow, card.name + composedNote() + card.score);
        m_quotation.setPrice(kGraphicsCardRow, card.price);
    }

    // The other prices, the case picture and the total.
    void showTheRest() {
        for (std::size_t i = 0; i < kRowCount; ++i) {
            if (i == kGraphicsCardRow) continue;
            m_quotation.setPrice(i, catalogue::readPriceLookup(std::move(m_prices[i])).price);
            if (i == kCaseRow)
                m_quotation.showCasePicture(
                    catalogue::readCasePictureLookup(std::move(m_casePicture)));
        }
        m_quotation.updateTotalPrice();
    }

    void show() {
        showGraphicsCard();
        showTheRest();
    }

  private:
    Quotation& m_quotation;
    std::optional<catalogue::SentGraphicsCardLookup> m_graphicsCard;
    std::array<catalogue::SentPriceLookup, kRowCount> m_prices;  // none for the graphics card
    catalogue::SentCasePictureLookup m_casePicture;
};

Quotation::Quotation(QuotationState& state, QuotationDisplay& display)
    : m_state(&state), m_display(&display) {
    for (std::size_t i = 0; i < kPresetCount; ++i) m_presetCaptions[i] = presets()[i].label;
}

// The statements go out in the order in which each would wait for the one before it, but each
// as soon as its text is known: a preset's listing right behind the lookups of the preset before
// it, and the last refresh's lookups as soon as the graphics card of the refresh before it is
// read, which the last one looks up again. So each load costs the server one round trip.
void Quotation::initialise() {
    setPresetPosition(0);
    const catalogue::SessionHandle session = m_state->session();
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
            listing = catalogue::sendListing(session, m_state->currentPresetTable);
        if (!refresh) continue;
        refresh->showGraphicsCard();
        if (load + 1 == kLoads) last.emplace(*this);
        refresh->showTheRest();
    }
    if (!last) last.emplace(*this);
    last->show();
}

void Quotation::choose(std::size_t preset) {
    m_state->currentPresetTable = runtime::Text(presets()[preset].table);
    m_state->currentPresetLabel = presets()[preset].label;
    m_configurationCaption = presets()[preset].caption;
    m_display->showConfigurationCaption(m_configurationCaption);
}

void Quotation::choosePreset(std::size_t preset) {
    choose(preset);
    loadPreset();
}

void Quotation::loadPreset() {
    if (showLoadedPreset(catalogue::loadPresetRow(m_state->session(), m_state->currentPresetTable)))
        refresh();
}

// What a load shows before its refresh; true when it showed a row, which is then to be refreshed.
bool Quotation::showLoadedPreset(const catalogue::PresetReading& reading) {
    setPresetRange(0, reading.count);
    setPresetPosition(0);
    if (reading.count == 0 || !reading.row) {
        for (std::size_t i = 0; i < kRowCount; ++i) setName(i, {});
        m_remarks.clear();
        m_display->showRemarks(m_remarks);
        return false;
    }
    for (std::size_t i = 0; i < kPresetCount; ++i) {
        if (presets()[i].table != m_state->currentPresetTable) continue;
        m_presetCaptions[i] =
            m_state->currentPresetLabel + "(" + runtime::toText(reading.count) + ")";
        m_display->showPresetCaption(i, m_presetCaptions[i]);
    }
    showPresetRowTexts(*reading.row);
    return true;
}

void Quotation::browsePreset(int position) {
    m_presetPosition = position;
    const catalogue::PresetReading reading =
        catalogue::browsePresetRow(m_state->session(), m_state->currentPresetTable, position);
    setPresetRange(m_presetMinimum, reading.count - 1);
    if (reading.count == 0 || !reading.row) return;
    showPresetRowTexts(*reading.row);
    refresh();
}

// A preset row's columns come in the order of the category rows, the remarks last.
void Quotation::showPresetRowTexts(const catalogue::PresetRow& shown) {
    static const runtime::Text configuration = runtime::gbk(u8"配置");
    for (std::size_t i = 0; i < kRowCount; ++i) setName(i, shown.columns[i]);
    m_remarks = shown.columns.back();
    m_display->showRemarks(m_remarks);
    m_configurationCaption = m_state->currentPresetLabel + configuration + shown.designation;
    m_display->showConfigurationCaption(m_configurationCaption);
}

bool Quotation::fillPartList(std::size_t row) {
    if (m_refill && m_refill->first == row) {
        catalogue::SentListing listing = std::move(m_refill->second);
        m_refill.reset();
        return fillPartList(row, std::move(listing));
    }
    return fillPartList(row, catalogue::sendListing(m_state->session(), tableOf(row)));
}

bool Quotation::fillPartList(std::size_t row, catalogue::SentListing listing) {
    std::optional<std::vector<runtime::Text>>& parts = m_rows[row].parts;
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
        m_display->clearPartListSelection(row);
        return true;
    }
    parts = runtime::distinctTexts(std::move(names));
    m_display->showPartList(row, *parts);
    return true;
}

bool Quotation::showCategoryChoice(std::size_t row, bool filledAgainAsItDrops) {
    const catalogue::SessionHandle session = m_state->session();
    catalogue::SentListing listing = catalogue::sendListing(session, tableOf(row));
    // A row with a list opens it whatever this listing reads.
    if (filledAgainAsItDrops && m_rows[row].parts)
        m_refill.emplace(row, catalogue::sendListing(session, tableOf(row)));
    fillPartList(row, std::move(listing));
    if (!m_rows[row].parts) {
        setState(row, RowState::showingPart);
        return false;
    }
    setState(row, RowState::openChoice);  // the part list shown while it drops down
    return true;
}

void Quotation::endCategoryChoice(std::size_t row) {
    m_refill.reset();
    setState(row, RowState::showingPart);
}

void Quotation::selectPart(std::size_t row, const runtime::Text& picked) {
    if (!picked.empty()) {
        setState(row, RowState::showingPart);
        setName(row, picked);
    } else {
        setState(row, RowState::openChoice);
    }
    const catalogue::SessionHandle session = m_state->session();
    catalogue::SentPriceLookup price =
        catalogue::sendPriceLookup(session, tableOf(row), catalogue::kNameColumn, picked);
    // The case's picture is looked up by the name its row holds now, with its price.
    std::optional<catalogue::SentCasePictureLookup> picture;
    if (row == kCaseRow) picture = catalogue::sendCasePictureLookup(session, m_rows[kCaseRow].name);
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
    m_casePicture = std::move(picture);
    m_display->showCasePicture(m_casePicture);
}

void Quotation::updateTotalPrice() {
    double total = 0.0;
    for (const Row& row : m_rows) total += runtime::toInteger(row.price);
    m_total = runtime::toText(total);
    m_display->showTotal(m_total);
}

void Quotation::setName(std::size_t row, runtime::Text name) {
    m_rows[row].name = std::move(name);
    m_display->showName(row, m_rows[row].name);
}

void Quotation::setPrice(std::size_t row, runtime::Text price) {
    m_rows[row].price = std::move(price);
    m_display->showPrice(row, m_rows[row].price);
}

void Quotation::setState(std::size_t row, RowState state) {
    m_rows[row].state = state;
    m_display->showRowState(row, state);
}

void Quotation::setPresetRange(int minimum, int maximum) {
    m_presetMinimum = minimum;
    m_presetMaximum = maximum;
    m_display->showPresetRange(minimum, maximum);
}

void Quotation::setPresetPosition(int position) {
    m_presetPosition = position;
    m_display->showPresetPosition(position);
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
