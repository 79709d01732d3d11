// QuotationWindow: the quotation window, built by its form (quotation.ui, compiled with uic). Each
// event has one slot, which hands it to the Quotation; the window shows what the quotation holds:
// once in full when it has loaded its presets, and from then on change by change through this
// window's QuotationDisplay.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "quotation/quotation.h"
#include "quotation/quote.h"
#include "runtime/datetime.h"

namespace Ui {
class QuotationWindow;
}

namespace controls {
class Button;
class ComboBox;
class EditBox;
class SuperButton;
class TransparentLabel;
}  // namespace controls

namespace quotation {

// Where the clock takes the local time from: runtime::now, or a fixed time in tests.
using TimeSource = std::function<runtime::DateTime()>;

class QuotationWindow : public QWidget, private QuotationDisplay {
    Q_OBJECT

  public:
    // The window works on the state's session and current preset; the clock reads `now`.
    explicit QuotationWindow(QuotationState& state, TimeSource now = runtime::now,
                             QWidget* parent = nullptr);
    ~QuotationWindow() override;

    // The creation handler: starts the clock, loads the presets and shows the result.
    void initialise();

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

    void connectEvents();
    // Every control that shows the quotation, written from it.
    void showQuotation();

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
    void clearPartListSelection(std::size_t row) override;
    void showCategoryCaption(std::size_t row, const runtime::Text& caption) override;
    void showTotal(const runtime::Text& total) override;
    void showCasePicture(const runtime::ByteSet& picture) override;
    void showPresetCaption(std::size_t preset, const runtime::Text& caption) override;
    void showConfigurationCaption(const runtime::Text& caption) override;
    void showRemarks(const runtime::Text& remarks) override;
    void showPresetRange(int minimum, int maximum) override;
    void showPresetPosition(int position) override;

    std::unique_ptr<Ui::QuotationWindow> m_ui;
    std::array<CategoryRow, kRowCount> m_rows;
    // The rows in the order the window shows them from top to bottom, which is not the
    // catalogue's.
    std::array<std::size_t, kRowCount> m_shownOrder;
    std::array<controls::Button*, kPresetCount> m_presetButtons;
    std::array<controls::TransparentLabel*, 6> m_clockLabels;  // year .. second
    std::array<controls::TransparentLabel*, 3> m_dateUnits;    // 年, 月, 日

    // The row whose category button is being handled: its state is shown when the click is over.
    std::optional<std::size_t> m_choosingRow;

    Quotation m_quotation;
    TimeSource m_now;
    // False until initialise() has shown the quotation: while the presets load, the quotation's
    // changes are not shown one by one, since only the last preset's texts are ever seen.
    bool m_showing = false;
};

}  // namespace quotation
