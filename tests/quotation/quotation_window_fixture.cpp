#include "quotation_window_fixture.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include "controls/drop_down_list.h"
#include "controls/edit_box.h"
#include "controls/gbk_text.h"
#include "quotation/category_row.h"
#include "quotation/quotation_window_hooks.h"
#include "tests/support/test_database.h"

namespace quotationtest {

namespace {

constexpr std::string_view kSchema = R"sql(
CREATE TABLE cpu (mc VARCHAR(100), dj VARCHAR(16)) DEFAULT CHARSET = gbk;
CREATE TABLE srq LIKE cpu;
CREATE TABLE zb LIKE cpu;
CREATE TABLE nc LIKE cpu;
CREATE TABLE xsq LIKE cpu;
CREATE TABLE yp LIKE cpu;
CREATE TABLE dy LIKE cpu;
CREATE TABLE xk (mc VARCHAR(100), dj VARCHAR(16), pf VARCHAR(16)) DEFAULT CHARSET = gbk;
CREATE TABLE jx (mc VARCHAR(100), dj VARCHAR(16), tp MEDIUMBLOB) DEFAULT CHARSET = gbk;
CREATE TABLE txpzd (dh VARCHAR(40), cpu VARCHAR(120), srq VARCHAR(120), zb VARCHAR(120),
    nc VARCHAR(120), xk VARCHAR(120), xsq VARCHAR(120), yp VARCHAR(120), jx VARCHAR(120),
    dy VARCHAR(120), bz VARCHAR(255)) DEFAULT CHARSET = gbk;
CREATE TABLE bgpzd LIKE txpzd;
CREATE TABLE yxpzd LIKE txpzd;
CREATE TABLE tjpzd LIKE txpzd;
)sql";

QString qName(std::string_view name) {
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace

std::string utf8(std::string_view gbk) {
    return controls::fromGbk(gbk).toStdString();
}

std::string hexLiteral(const runtime::ByteSet& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string literal = "X'";
    for (unsigned char byte : bytes) {
        literal += kDigits[byte >> 4];
        literal += kDigits[byte & 0xF];
    }
    return literal + "'";
}

QuotationWindowTest::QuotationWindowTest()
    : windows_(*windows::WindowDefinitions::read(windows::WindowDefinitions::builtInFolder()),
               loader_) {}

QuotationWindowTest::~QuotationWindowTest() = default;

void QuotationWindowTest::SetUp() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    database_ = testsupport::databaseNameFor(test->test_suite_name(), test->name());
    testsupport::recreateDatabase(database_);
    fill(kSchema);
}

void QuotationWindowTest::TearDown() {
    if (windows_.isLoaded(windows::quotationWindowId))
        delete &windows_.window(windows::quotationWindowId);
    catalogue::disconnect(state_.session());
    testsupport::dropDatabase(database_);
}

void QuotationWindowTest::fill(std::string_view sql) {
    testsupport::runAdminSql(sql, database_);
}

void QuotationWindowTest::openWindow() {
    state_.setSession(catalogue::connect(testsupport::testDatabaseHost(), testsupport::kShopUser,
                                         testsupport::shopPassword(), database_,
                                         testsupport::kPort));
    ASSERT_NE(state_.session(), 0);
    catalogue::execute(state_.session(), catalogue::kSetNames);
    windows_.setHooks(windows::quotationWindowId,
                      quotation::quotationWindowHooks(state_, [this] { return clockTime; }));
    ASSERT_TRUE(windows_.loadWindow(windows::quotationWindowId));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows_.window(windows::quotationWindowId)));
}

std::string QuotationWindowTest::content(std::string_view editBox) {
    return utf8(control<controls::EditBox>(editBox).content());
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
    ASSERT_TRUE(combo.isListOpen());
    QSignalSpy selected(&combo, &controls::ComboBox::listItemSelected);
    QListView* view = combo.dropDownList()->view();
    const QModelIndex entry = view->model()->index(row, 0);
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    ASSERT_TRUE(selected.wait(5000));
}

void QuotationWindowTest::pickPart(const quotation::Category& row, std::string_view name) {
    click(row.button);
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

}  // namespace quotationtest
