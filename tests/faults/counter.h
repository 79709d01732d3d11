// The program at the counter, in this process: start-up as the program runs it (the built-in
// window definitions, a settings file naming the server, the skin step, the catalogue session),
// the quotation window with its handlers, and a salesperson's hands on it (QTest mouse input).
// Texts are GBK bytes, as the window holds them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/schema.h"
#include "quotation/categories.h"
#include "quotation/quotation_window.h"
#include "runtime/text.h"
#include "shell/database_settings.h"
#include "shell/program_state.h"
#include "shell/start_up.h"
#include "tests/shell/temp_folder.h"
#include "tests/support/named_control.h"
#include "tests/support/test_database.h"

namespace faults {

using runtime::Text;

// What the window shows that its handlers write.
struct Screen {
    struct Row {
        Text part;   // the edit box's content
        Text price;  // the price label's caption
        Text button;
        bool partShown = false;
        bool listShown = false;  // the combo box
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;  // cpu .. dy
    Text total, remarks, configuration;
    std::vector<Text> presetButtons;  // 图形, 办公, 游戏, 特价
    runtime::ByteSet picture;
    int scrollMinimum = 0, scrollMaximum = 0, scrollPosition = 0;

    bool operator==(const Screen&) const = default;
};

// The window without a session: every row empty, total 0, the preset buttons as designed.
Screen emptyWindow();

// The visible top-level windows of this process: the quotation window alone means no message box.
int visibleWindows();

// A readable account of the screen (UTF-8, long texts cut), for failure messages.
std::string describe(const Screen& screen);
void PrintTo(const Screen& screen, std::ostream* out);

class Counter {
  public:
    // Starts up against the server at the host (none: no settings file) and opens the window.
    explicit Counter(std::optional<std::string> host);
    // The same with a settings file of this text (none: no settings file).
    explicit Counter(std::optional<testsupport::SettingsText> settings);
    ~Counter();
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    bool windowOpen() const;
    catalogue::SessionHandle session() const { return m_state.session(); }
    Screen screen();

    template <class Kind = QWidget>
    Kind& control(std::string_view name) {
        return testsupport::namedControl<Kind>(m_window, name);
    }

    // A mouse click on a button, and whatever it posts handled.
    void click(std::string_view button);
    // Clicks the category's button; the entries of the list it opened (none when none opened).
    std::vector<QString> openList(const quotation::Category& category);
    // Clicks the entry of the category's open list, and waits for the pick to be handled.
    void pick(const quotation::Category& category, int entry);
    // Clicks the scroll bar's right or left arrow.
    void browseRight();
    void browseLeft();

  private:
    void clickScrollBarAt(int x);

    shelltest::TempFolder m_run;
    shelltest::TempFolder m_system;
    shell::ProgramState m_state;
    shell::ProgramWindows m_windows;
    QPointer<quotation::QuotationWindow> m_window;
};

const quotation::Category& category(std::string_view table);

}  // namespace faults
