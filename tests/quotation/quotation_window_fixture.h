// The quotation window as the program builds it (built-in definition, the window's behaviour,
// creation handler), on a database of the test's own on the test server, read through the shop's
// account. The test fills the catalogue as the administrator, opens the window and works it with
// QTest mouse input.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/schema.h"
#include "controls/combo_box.h"
#include "quotation/categories.h"
#include "quotation/quotation_window.h"
#include "quotation/quote.h"
#include "quotation_database.h"
#include "runtime/datetime.h"
#include "shell/program_state.h"
#include "shell/program_windows.h"
#include "tests/support/named_control.h"

namespace quotationtest {

class QuotationWindowTest : public QuotationDatabaseTest {
  protected:
    QuotationWindowTest();
    ~QuotationWindowTest() override;

    void TearDown() override;

    // Connects as the shop and loads the window: its creation handler loads the presets.
    void openWindow();

    // The window's control of that name (of that kind); a test of a control the window lacks
    // fails.
    template <class Kind = QWidget>
    Kind& control(std::string_view name) {
        return testsupport::namedControl<Kind>(m_window, name);
    }

    // What a control shows, in UTF-8: an edit box's content, a label's or button's caption.
    std::string content(std::string_view editBox);
    std::string caption(std::string_view control);

    void click(std::string_view button);
    // Clicks the entry of the combo box's open list and waits for the pick to be handled.
    void pickEntry(std::string_view comboBox, int row);
    // Opens the row's list with its category button and picks the part of that (UTF-8) name.
    void pickPart(const quotation::Category& row, std::string_view name);

    // The list entries of a combo box (UTF-8) and their item values.
    std::vector<std::pair<std::string, int>> entries(std::string_view comboBox);

    const quotation::Category& row(std::string_view table);

    // The quote the window shows now, as its actions print, save and copy it.
    quotation::Quote shownQuote();

    // The time the window's clock reads, unless it reads the system's clock.
    runtime::DateTime clockTime{};
    bool systemClock = false;

    shell::ProgramState m_state;
    shell::ProgramWindows m_windows;
    QPointer<quotation::QuotationWindow> m_window;  // while loaded
};

}  // namespace quotationtest
