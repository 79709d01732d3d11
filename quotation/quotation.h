// Quotation: the quotation without its window. It holds what the nine category rows show (the
// part's name, its price text, the row's state and its part list), the current preset and row,
// the total, the graphics card's benchmark text and the case picture; it answers the window's
// events with the catalogue's statements and reports every change to a QuotationDisplay, in the
// order the window is to show them.
//
// The rules read the quotation as it is shown: the total adds the leading integers of the nine
// price texts, and the graphics card is looked up by the text its row shows.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "catalogue/schema.h"
#include "quotation/categories.h"
#include "quotation/quotation_state.h"
#include "runtime/datetime.h"
#include "runtime/text.h"

namespace quotation {

inline constexpr std::size_t kRowCount = 9;
inline constexpr std::size_t kPresetCount = 4;

// Which of a row's two controls are shown.
enum class RowState {
    showingPart,  // the name, the part list hidden (also while a list opened by a click is up)
    emptied,      // neither: the empty entry was picked and its lookup worked
    openChoice,   // the part list, the name hidden: the empty entry was picked, its lookup failed
};

struct Row {
    runtime::Text name;   // the chosen part's name as shown, "" at first
    runtime::Text price;  // its price text as shown, "" at first
    RowState state = RowState::showingPart;
    // The part list after its empty entry; none until the list was first filled.
    std::optional<std::vector<runtime::Text>> parts;
};

// Where the quotation shows its changes. Every call stands for one write to the window.
class QuotationDisplay {
  public:
    virtual ~QuotationDisplay() = default;

    virtual void showName(std::size_t row, const runtime::Text& name) = 0;
    virtual void showPrice(std::size_t row, const runtime::Text& price) = 0;
    virtual void showRowState(std::size_t row, RowState state) = 0;
    // The row's list is to be its empty entry (item value 0) and the names (1, 2, 3 ...).
    virtual void showPartList(std::size_t row, const std::vector<runtime::Text>& names) = 0;
    // The row's list holds the same entries again (the last showPartList), none selected.
    virtual void clearPartListSelection(std::size_t row) = 0;
    virtual void showCategoryCaption(std::size_t row, const runtime::Text& caption) = 0;
    virtual void showTotal(const runtime::Text& total) = 0;
    virtual void showCasePicture(const runtime::ByteSet& picture) = 0;
    virtual void showPresetCaption(std::size_t preset, const runtime::Text& caption) = 0;
    virtual void showConfigurationCaption(const runtime::Text& caption) = 0;
    virtual void showRemarks(const runtime::Text& remarks) = 0;
    // The scroll bar's minimum and maximum, and the position it shows.
    virtual void showPresetRange(int minimum, int maximum) = 0;
    virtual void showPresetPosition(int position) = 0;
};

class Quotation {
  public:
    // The state gives the session and keeps the current preset; both outlive the quotation.
    Quotation(QuotationState& state, QuotationDisplay& display);

    // The window has been created: the scroll bar to 0, the four presets loaded (图形, 特价, 游戏,
    // 办公) so that each button shows its count, 办公 loaded once more and refreshed.
    void initialise();

    // A preset button: the preset becomes current, its caption goes on the configuration list,
    // and it is loaded.
    void choosePreset(std::size_t preset);
    // The current preset's first row; the scroll bar runs from 0 to the row count and the
    // preset's button shows label(count). An empty or unreadable table empties the nine names
    // and the remarks and changes nothing else.
    void loadPreset();
    // The scroll bar moved to the position: the current preset's row there (the first row when
    // there is none); the scroll bar's maximum becomes the row count - 1.
    void browsePreset(int position);

    // Fills the row's part list from its table: the distinct names in the server's order. An
    // empty or unreadable table leaves the list as it was. True when the list was filled.
    bool fillPartList(std::size_t row);
    // A click on the row's category button: fills the list. True when the row has a list to open
    // (it was filled now or before); the row then shows its part list while the list opens and
    // its name afterwards (endCategoryChoice). For a row whose list is filled again as it drops
    // down (fillPartList() from the list's about-to-drop-down event), that second listing goes
    // to the server with the first when the row had a list already, so that the list opens
    // whatever the first one reads.
    bool showCategoryChoice(std::size_t row, bool filledAgainAsItDrops = false);
    void endCategoryChoice(std::size_t row);
    // The user picked the entry (its text; "" for the empty entry) from the row's list: the name
    // and its price, the total, and for the case row the case picture.
    void selectPart(std::size_t row, const runtime::Text& picked);

    // Everything that depends on the nine names: category captions, the graphics card's
    // benchmark text and price, the other prices, the case picture and the total.
    void refresh();

    const std::array<Row, kRowCount>& rows() const { return m_rows; }
    const Row& row(std::size_t index) const { return m_rows[index]; }
    const runtime::Text& total() const { return m_total; }
    const runtime::ByteSet& casePicture() const { return m_casePicture; }
    const runtime::Text& configurationCaption() const { return m_configurationCaption; }
    const runtime::Text& remarks() const { return m_remarks; }
    const runtime::Text& presetCaption(std::size_t preset) const {
        return m_presetCaptions[preset];
    }
    int presetMinimum() const { return m_presetMinimum; }
    int presetMaximum() const { return m_presetMaximum; }
    // The scroll bar's position: the preset row asked for last.
    int presetPosition() const { return m_presetPosition; }
    const QuotationState& state() const { return *m_state; }

  private:
    class Refresh;

    void choose(std::size_t preset);
    bool showLoadedPreset(const catalogue::PresetReading& reading);
    void showPresetRowTexts(const catalogue::PresetRow& row);
    bool fillPartList(std::size_t row, catalogue::SentListing listing);
    void setName(std::size_t row, runtime::Text name);
    void setPrice(std::size_t row, runtime::Text price);
    void setState(std::size_t row, RowState state);
    void setPresetRange(int minimum, int maximum);
    void setPresetPosition(int position);
    void showCasePicture(runtime::ByteSet picture);
    void updateTotalPrice();

    QuotationState* m_state;
    QuotationDisplay* m_display;
    std::array<Row, kRowCount> m_rows{};
    runtime::Text m_total;
    runtime::ByteSet m_casePicture;
    runtime::Text m_configurationCaption;
    runtime::Text m_remarks;
    std::array<runtime::Text, kPresetCount> m_presetCaptions;
    int m_presetMinimum = 0;
    int m_presetMaximum = 100;
    int m_presetPosition = 0;
    // The listing that a click sent ahead for its list's filling as it drops down, and its row.
    std::optional<std::pair<std::size_t, catalogue::SentListing>> m_refill;
};

// The clock's six texts at that time: year, month, day, hour, minute, second; all but the year
// with at least two digits.
std::array<runtime::Text, 6> clockTexts(runtime::DateTime time);

// The text with "0" put before it up to the width in bytes; a longer text stays as it is.
runtime::Text padWithZeros(const runtime::Text& text, int width);

}  // namespace quotation
