// QuotationWindow: the quotation window's behaviour over the form the window definition builds.
// Its controls are resolved once, when the window has been created, into the members below; each
// event has one slot, which hands it to the Quotation and lets it show the result through this
// window's QuotationDisplay.
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <optional>

#include "quotation/quotation.h"
#include "quotation/quote.h"
#include "runtime/datetime.h"

class QWidget;

namespace controls {
class Button;
class ComboBox;
class EditBox;
class GroupBox;
class HScrollBar;
class Label;
class PictureBox;
class SuperButton;
class TimerControl;
class TransparentLabel;
}  // namespace controls

namespace windows {
class WindowFramework;
}

namespace quotation {

// Where the clock takes the local time from: runtime::now, or a fixed time in tests.
using TimeSource = std::function<runtime::DateTime()>;

class QuotationWindow : public QObject, private QuotationDisplay {
    Q_OBJECT

  public:
    // The window must be loaded; a control its definition lacks ends in the run-time error
    // report. The window owns this object.
    QuotationWindow(windows::WindowFramework& windows, QuotationState& state, TimeSource now);

    // The creation handler: starts the clock and loads the presets.
    void created();

    // The quote the window shows now, for the sheet the customer takes home: the rows from top
    // to bottom, an emptied row without a name, the date and time as the clock strip reads them
    // to the minute.
    Quote shownQuote() const;

  private:
    struct CategoryRow {
        controls::SuperButton* button;
        controls::ComboBox* comboBox;
        controls::EditBox* editBox;
        controls::TransparentLabel* priceLabel;
    };

    // What the display was asked to show while it was held: the last text or picture for each
    // control, none where nothing was written.
    struct HeldWrites {
        std::array<std::optional<runtime::Text>, kRowCount> names;
        std::array<std::optional<runtime::Text>, kRowCount> prices;
        std::array<std::optional<runtime::Text>, kRowCount> categoryCaptions;
        std::optional<runtime::Text> total;
        std::optional<runtime::ByteSet> casePicture;
        std::array<std::optional<runtime::Text>, kPresetCount> presetCaptions;
        std::optional<runtime::Text> configurationCaption;
        std::optional<runtime::Text> remarks;
    };

    void connectEvents();
    void showHeldWrites();
    // While the creation handler runs, keeps a write in the held writes instead and says so.
    template <class Keep>
    bool hold(Keep keep) {
        if (!held_) return false;
        keep(*held_);
        return true;
    }

    // The slots, one per event.
    void presetClicked(std::size_t preset);
    void scrollBarMoved();
    void categoryClicked(std::size_t row);
    void partListAboutToDropDown(std::size_t row);
    void partPicked(std::size_t row);
    void clockTicked();
    void orderClicked();

    // QuotationDisplay
    void showName(std::size_t row, const runtime::Text& name) override;
    void showPrice(std::size_t row, const runtime::Text& price) override;
    void showRowState(std::size_t row, RowState state) override;
    void showPartList(std::size_t row, const std::vector<runtime::Text>& names) override;
    void showSamePartList(std::size_t row) override;
    void showCategoryCaption(std::size_t row, const runtime::Text& caption) override;
    void showTotal(const runtime::Text& total) override;
    void showCasePicture(const runtime::ByteSet& picture) override;
    void showPresetCaption(std::size_t preset, const runtime::Text& caption) override;
    void showConfigurationCaption(const runtime::Text& caption) override;
    void showRemarks(const runtime::Text& remarks) override;
    void showPresetRange(int minimum, int maximum) override;
    void showPresetPosition(int position) override;

    std::array<CategoryRow, kRowCount> rows_;
    std::array<controls::Button*, kPresetCount> presetButtons_;
    controls::HScrollBar* scrollBar_;
    controls::TimerControl* clock_;
    std::array<controls::TransparentLabel*, 6> clockLabels_;  // year .. second
    std::array<controls::TransparentLabel*, 3> dateUnits_;    // 年, 月, 日
    controls::TransparentLabel* totalLabel_;
    controls::Button* orderButton_;
    controls::GroupBox* configurationBox_;
    controls::Label* remarksLabel_;
    controls::PictureBox* casePicture_;
    controls::TransparentLabel* footerLabel_;

    // The row whose category button is being handled: its state is shown when the click is over.
    std::optional<std::size_t> choosingRow_;

    Quotation quotation_;
    TimeSource now_;
    // Set while the creation handler loads the presets.
    std::optional<HeldWrites> held_;
};

}  // namespace quotation
