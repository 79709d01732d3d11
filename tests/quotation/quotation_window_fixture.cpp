/*
 * Drives a real quotation window for the tests. openWindow connects as the shop, builds the window
 * on either the test's clockTime or the system clock, runs initialise through m_windows.load and
 * waits until the window is exposed. The helpers find controls by name and act as a user would:
 * they click buttons and list entries and read contents back as UTF-8. TearDown deletes the window
 * before closing its session and dropping the database.
 */
#include "quotation_window_fixture.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include "controls/drop_down_list.h"
#include "controls/edit_box.h"

namespace quotationtest {

namespace {

QString qName(std::string_view name) {
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace

QuotationWindowTest::QuotationWindowTest() = default;

QuotationWindowTest::~QuotationWindowTest() = default;

void QuotationWindowTest::TearDown() {
    // When no window was opened, data() gives null and the delete does nothing, so TearDown still
    // runs for such a test.
    delete m_window.data();
    catalogue::disconnect(m_state.session());
    QuotationDatabaseTest::TearDown();
}

void QuotationWindowTest::openWindow() {
    m_state.setSession(connectAsShop());
    ASSERT_NE(m_state.session(), 0);
    quotation::TimeSource time = [this] { return clockTime; };
    // systemClock must be set before openWindow. Otherwise the lambda reads clockTime on each
    // call, so a test can move the clock after the window is open.
    if (systemClock) time = runtime::now;
    m_window = new quotation::QuotationWindow(m_state, time);
    m_windows.load(m_window, [this] { m_window->initialise(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
}

std::string QuotationWindowTest::content(std::string_view editBox) {
    return utf8(control<controls::EditBox>(editBox).gbkContent());
}

std::string QuotationWindowTest::caption(std::string_view name) {
    const QVariant shown = control<QObject>(name).property("caption");
    return shown.toString().toStdString();
}

void QuotationWindowTest::click(std::string_view button) {
    QTest::mouseClick(&control(button), Qt::LeftButton);
}

void QuotationWindowTest::pickEntry(std::string_view comboBox, int row) {
    auto& combo = control<controls::ComboBox>(comboBox);
    // The list must already be open, as it is after a click on the row's button.
    ASSERT_TRUE(combo.isListOpen());
    QSignalSpy selected(&combo, &controls::ComboBox::listItemSelected);
    QListView* view = combo.dropDownList()->view();
    const QModelIndex entry = view->model()->index(row, 0);
    // Scrolling first keeps the entry inside the viewport, so the centre of its visual rectangle
    // lies on the entry.
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    // The spy waits up to 5000 ms for listItemSelected, so the pick has been handled when the call
    // returns.
    ASSERT_TRUE(selected.wait(5000));
}

void QuotationWindowTest::pickPart(const quotation::Category& row, std::string_view name) {
    click(row.button);
    // The name must match an entry exactly; findText gives −1 otherwise, and the assertion then
    // stops before any entry is clicked.
    const int index = control<controls::ComboBox>(row.comboBox).findText(qName(name));
    ASSERT_GE(index, 0) << name;
    pickEntry(row.comboBox, index);
}

std::vector<std::pair<std::string, int>> QuotationWindowTest::entries(std::string_view comboBox) {
    auto& combo = control<controls::ComboBox>(comboBox);
    std::vector<std::pair<std::string, int>> listed;
    for (int i = 0; i < combo.itemCount(); ++i)
        listed.emplace_back(combo.itemText(i).toStdString(), combo.itemValue(i));
    return listed;
}

const quotation::Category& QuotationWindowTest::row(std::string_view table) {
    return quotation::categoryOf(table);
}

quotation::Quote QuotationWindowTest::shownQuote() {
    return m_window->shownQuote();
}

}  // namespace quotationtest
