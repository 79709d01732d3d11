/*
 * Runs the program's real start-up inside the test process against two temporary folders, opens
 * the quotation window, and lets a test drive it and read it back. Counter owns the folders, the
 * program state and the window list. screen() gathers the named controls' texts and visibility
 * into a Screen. click, openList, pick and the browse calls send QTest mouse clicks, then flush
 * posted events so handlers have run before the next read. describe and PrintTo turn a Screen into
 * UTF-8 for gtest failure messages.
 */
#include "tests/faults/counter.h"
#include "quotation/categories.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <ostream>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/drop_down_list.h"
#include "controls/edit_box.h"
#include "controls/gbk_text.h"
#include "controls/group_box.h"
#include "controls/h_scroll_bar.h"
#include "controls/label.h"
#include "controls/picture_box.h"
#include "controls/super_button.h"
#include "controls/transparent_label.h"
#include "tests/support/test_database.h"

namespace faults {
namespace {

std::string shown(const Text& text) {
    // Only the first 60 bytes are converted; a 65536-byte text ends with "...(65536 bytes)" so
    // failure output stays short.
    constexpr std::size_t kLongest = 60;
    std::string out = controls::fromGbk(text.substr(0, kLongest)).toStdString();
    if (text.size() > kLongest) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

void handlePosted() {
    // Deferred deletions are sent in a call of their own because the plain call does not deliver
    // them; processEvents then handles whatever the two produced.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

const quotation::Category& category(std::string_view table) {
    return quotation::categoryOf(table);
}

std::string describe(const Screen& screen) {
    std::string out;
    for (std::size_t i = 0; i < screen.rows.size(); ++i) {
        const Screen::Row& row = screen.rows[i];
        // Row i is labelled with the i-th category's table, so rows must come in categories()
        // order, as emptyWindow and screen build them.
        out += std::string(quotation::categories()[i].table) + ": [" + shown(row.button) + "] " +
               shown(row.part) + (row.partShown ? "" : " (hidden)") +
               (row.listShown ? " (list shown)" : "") + " = " + shown(row.price) + "\n";
    }
    out += "total " + shown(screen.total) + ", remarks " + shown(screen.remarks) + ", group " +
           shown(screen.configuration) + "\npresets";
    for (const Text& button : screen.presetButtons) out += " " + shown(button);
    out += "\npicture " + std::to_string(screen.picture.size()) + " bytes, scroll " +
           std::to_string(screen.scrollMinimum) + ".." + std::to_string(screen.scrollMaximum) +
           " at " + std::to_string(screen.scrollPosition) + "\n";
    return out;
}

Screen emptyWindow() {
    Screen screen;
    for (const quotation::Category& category : quotation::categories())
        screen.rows.push_back({"", "", category.caption, true, false});
    screen.total = "0";
    screen.configuration = runtime::gbk(u8"办公配置");
    for (const quotation::Preset& preset : quotation::presets())
        screen.presetButtons.push_back(preset.label);
    return screen;
}

int visibleWindows() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) ++count;
    return count;
}

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << "\n" << describe(screen);
}

Counter::Counter(std::optional<std::string> host) : Counter(testsupport::settingsTextFor(host)) {}

Counter::Counter(std::optional<testsupport::SettingsText> settings) {
    // The system folder's path ends in a slash, and the settings file sits in the run folder.
    const shell::StartUpPaths paths{m_run.path().string(), m_system.path().string() + "/",
                                    (m_run / std::string(shell::settingsFileName)).string()};
    // Without settings no file is written, which is how a start-up with no settings file is
    // reached.
    if (settings) shelltest::writeFile(paths.settingsFile, settings->text);
    // The callback builds the window on the shared state and hands it to the window list, which
    // calls initialise when it loads it.
    shell::loadStartUpWindow(m_windows, paths, m_state, [this](shell::ProgramWindows& windows) {
        m_window = new quotation::QuotationWindow(m_state);
        windows.load(m_window, [this] { m_window->initialise(); });
    });
    handlePosted();  // the start-up window's own end
}

Counter::~Counter() {
    // The QPointer is null if the window is already gone, and deleting null does nothing; the
    // session is disconnected only after the window that used it.
    delete m_window.data();
    catalogue::disconnect(m_state.session());
}

bool Counter::windowOpen() const {
    // Open means the window object still exists and it is the only window the list has loaded.
    return m_window && m_windows.loadedCount() == 1;
}

Screen Counter::screen() {
    Screen screen;
    for (const quotation::Category& category : quotation::categories()) {
        const auto& part = control<controls::EditBox>(category.editBox);
        screen.rows.push_back(
            {part.gbkContent(),
             control<controls::TransparentLabel>(category.priceLabel).gbkCaption(),
             control<controls::SuperButton>(category.button).gbkCaption(), part.isVisible(),
             control<controls::ComboBox>(category.comboBox).isVisible()});
    }
    screen.total = control<controls::TransparentLabel>("标签价格").gbkCaption();
    screen.remarks = control<controls::Label>("标签备注").gbkCaption();
    screen.configuration = control<controls::GroupBox>("分组框配置单").gbkCaption();
    for (const quotation::Preset& preset : quotation::presets())
        screen.presetButtons.push_back(control<controls::Button>(preset.button).gbkCaption());
    screen.picture = control<controls::PictureBox>("图片框机箱图片").picture();
    const auto& scrollBar = control<controls::HScrollBar>("横向滚动条");
    screen.scrollMinimum = scrollBar.minimumBound();
    screen.scrollMaximum = scrollBar.maximumBound();
    screen.scrollPosition = scrollBar.position();
    return screen;
}

void Counter::click(std::string_view button) {
    QTest::mouseClick(&control(button), Qt::LeftButton);
    handlePosted();
}

std::vector<QString> Counter::openList(const quotation::Category& category) {
    click(category.button);
    auto& comboBox = control<controls::ComboBox>(category.comboBox);
    std::vector<QString> entries;
    // A click that opened no list yields an empty vector.
    if (!comboBox.isListOpen()) return entries;
    for (int i = 0; i < comboBox.itemCount(); ++i) entries.push_back(comboBox.itemText(i));
    return entries;
}

void Counter::pick(const quotation::Category& category, int entry) {
    auto& comboBox = control<controls::ComboBox>(category.comboBox);
    ASSERT_TRUE(comboBox.isListOpen()) << category.table;
    QSignalSpy selected(&comboBox, &controls::ComboBox::listItemSelected);
    QListView* view = comboBox.dropDownList()->view();
    const QModelIndex index = view->model()->index(entry, 0);
    // Scrolling first keeps the entry's rectangle inside the viewport, so the click lands on it.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // The spy waits up to 60 s for listItemSelected; a failed ASSERT returns from pick at once.
    ASSERT_TRUE(selected.wait(60'000)) << category.table << " entry " << entry;
}

void Counter::browseRight() {
    // Four pixels in from either end, at mid height, hits the arrow on that side.
    clickScrollBarAt(control<controls::HScrollBar>("横向滚动条").width() - 4);
}

void Counter::browseLeft() {
    clickScrollBarAt(4);
}

void Counter::clickScrollBarAt(int x) {
    auto& scrollBar = control<controls::HScrollBar>("横向滚动条");
    QTest::mouseClick(&scrollBar, Qt::LeftButton, {}, QPoint(x, scrollBar.height() / 2));
    handlePosted();
}

}  // namespace faults
