// The category rows: a click lists the table's names, a pick shows the part with its price, the
// total follows the nine price labels.
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include "picture_fixtures.h"
#include "quotation/combo_box.h"
#include "quotation/drop_down_list.h"
#include "quotation/edit_box.h"
#include "quotation/picture_box.h"
#include "quotation_window_fixture.h"

namespace quotationtest {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

class PartPicker : public QuotationWindowTest {};

// Expected: an empty entry first, then names in table order with the second 'B' dropped. 'b' and
// 'C ' stay distinct from 'B' and 'C'. Each name is paired with its row in the list.
TEST_F(PartPicker, AClickListsEachNameOnceAfterAnEmptyEntryAndLeavesTheListOpen) {
    // cpu refills its list when it drops down, xk only fills it on the click.
    for (const char* table : {"cpu", "xk"})
        fill(std::string("INSERT INTO ") + table +
             " (mc, dj) VALUES ('B', '1'), ('A', '2'), ('B', '3'), ('C', '4'), ('b', '5'), "
             "('C ', '6')");
    openWindow();
    for (const char* table : {"cpu", "xk"}) {
        const catalogue::Category& category = row(table);
        click(category.button);
        EXPECT_EQ(entries(category.comboBox),
                  (Entries{{"", 0}, {"B", 1}, {"A", 2}, {"C", 3}, {"b", 4}, {"C ", 5}}))
            << table;
        auto& combo = control<quotation::ComboBox>(category.comboBox);
        // The list is open while the combo box itself stays hidden and the edit box keeps its
        // place.
        EXPECT_TRUE(combo.isListOpen()) << table;
        EXPECT_FALSE(combo.isVisible()) << table;
        EXPECT_TRUE(control(category.editBox).isVisible()) << table;
        // Closed before the next table so that only one popup is open at a time.
        combo.hidePopup();
    }
}

TEST_F(PartPicker, EveryClickListsTheTableAsItIsNowWithNothingSelected) {
    for (const char* table : {"cpu", "xk"})
        fill(std::string("INSERT INTO ") + table + " (mc, dj) VALUES ('A', '1'), ('B', '2')");
    openWindow();
    for (const char* table : {"cpu", "xk"}) {
        const catalogue::Category& category = row(table);
        auto& combo = control<quotation::ComboBox>(category.comboBox);
        // Picks 'B' so the next click can show the earlier selection is not kept.
        pickPart(category, "B");
        click(category.button);  // the same names again
        EXPECT_EQ(combo.currentIndex(), -1) << table;
        combo.hidePopup();

        // Inserted after the window opened, so the list shows it only if each click reads the
        // table again.
        fill(std::string("INSERT INTO ") + table + " (mc, dj) VALUES ('C', '3')");
        click(category.button);
        EXPECT_EQ(entries(category.comboBox), (Entries{{"", 0}, {"A", 1}, {"B", 2}, {"C", 3}}))
            << table;
        EXPECT_EQ(combo.currentIndex(), -1) << table;
        combo.hidePopup();
    }
}

// However the list was left, scrolled down and picked from, or scrolled and dismissed with an
// entry under the mouse, the next click opens it at its first entry with nothing selected.
TEST_F(PartPicker, AListOpensAtItsTopWithNothingSelectedHoweverItWasLeft) {
    std::string names;
    // Sixty names, P100 to P159, all priced 1, so the list has to scroll.
    for (int i = 0; i < 60; ++i)
        names +=
            std::string(names.empty() ? "" : ", ") + "('P" + std::to_string(100 + i) + "', '1')";
    for (const char* table : {"cpu", "xk"})
        fill(std::string("INSERT INTO ") + table + " (mc, dj) VALUES " + names);
    openWindow();
    const std::pair<const char*, std::function<void(const catalogue::Category&)>> ways[] = {
        {"picked far down",
         [this](const catalogue::Category& row) { pickEntry(row.comboBox, 55); }},
        {"dismissed", [this](const catalogue::Category& row) {
             QListView* view = control<quotation::ComboBox>(row.comboBox).dropDownList()->view();
             view->scrollToBottom();
             // After scrolling to the bottom, the entry under the viewport's centre becomes
             // current when the mouse moves over it (asserted), and Escape then dismisses the list
             // with that entry still current.
             const QModelIndex under = view->indexAt(view->viewport()->rect().center());
             QTest::mouseMove(view->viewport(), view->visualRect(under).center());
             ASSERT_TRUE(view->currentIndex().isValid());
             QTest::keyClick(view, Qt::Key_Escape);
         }}};
    for (const char* table : {"cpu", "xk"}) {
        const catalogue::Category& category = row(table);
        auto& combo = control<quotation::ComboBox>(category.comboBox);
        QListView* view = combo.dropDownList()->view();
        // Each way is followed by a fresh click. The reopened list must be scrolled to 0, show row
        // 0 at the top, and have no current index, no selection and combo index -1.
        for (const auto& [way, leave] : ways) {
            click(category.button);
            leave(category);
            ASSERT_FALSE(combo.isListOpen()) << table << ", " << way;
            click(category.button);
            ASSERT_TRUE(combo.isListOpen()) << table << ", " << way;
            EXPECT_EQ(view->verticalScrollBar()->value(), 0) << table << ", " << way;
            EXPECT_EQ(view->indexAt(QPoint(1, 1)).row(), 0) << table << ", " << way;
            EXPECT_FALSE(view->currentIndex().isValid()) << table << ", " << way;
            EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty())
                << table << ", " << way;
            EXPECT_EQ(combo.currentIndex(), -1) << table << ", " << way;
            combo.hidePopup();
        }
    }
}

TEST_F(PartPicker, AClickOnAnEmptyTableOpensNoListAndKeepsTheEditBox) {
    openWindow();
    // srq has no rows in this test, so the click finds nothing to list.
    click(row("srq").button);
    auto& combo = control<quotation::ComboBox>(row("srq").comboBox);
    EXPECT_EQ(combo.itemCount(), 0);
    EXPECT_FALSE(combo.isListOpen());
    EXPECT_FALSE(combo.isVisible());
    EXPECT_TRUE(control(row("srq").editBox).isVisible());
}

TEST_F(PartPicker, APickShowsNameAndPriceAsStoredAndAddsItsIntegerPartToTheTotal) {
    fill(
        "INSERT INTO cpu VALUES ('i5', '1299.50'), ('i5', '1.00'), ('Intel''s i7', '2399');"
        "INSERT INTO srq VALUES ('AK400', '139');");
    openWindow();
    EXPECT_EQ(caption("标签价格"), "0") << "all nine prices empty";

    pickPart(row("srq"), "AK400");
    pickPart(row("cpu"), "i5");
    EXPECT_EQ(content("编辑框cpu"), "i5");
    EXPECT_EQ(caption("标签cpu价格"), "1299.50") << "the first row of that name";
    // 139 plus the integer part 1299 gives 1438.
    EXPECT_EQ(caption("标签价格"), "1438");
    EXPECT_TRUE(control(row("cpu").editBox).isVisible());
    EXPECT_FALSE(control(row("cpu").comboBox).isVisible());

    pickPart(row("cpu"), "Intel's i7");  // priced although its name holds a quote
    EXPECT_EQ(content("编辑框cpu"), "Intel's i7");
    EXPECT_EQ(caption("标签cpu价格"), "2399");
    // 139 + 2399 = 2538: the new pick replaces the cpu price rather than adding to it.
    EXPECT_EQ(caption("标签价格"), "2538");
}

TEST_F(PartPicker, PickingTheEmptyEntryHidesTheRowAndTakesItsPriceOffTheTotal) {
    fill(
        "INSERT INTO yp VALUES ('990 PRO 2TB', '1199');"
        "INSERT INTO dy VALUES ('GX-850', '799.9');");
    openWindow();
    pickPart(row("dy"), "GX-850");
    pickPart(row("yp"), "990 PRO 2TB");
    // 1199 + 799 (from '799.9') = 1998.
    ASSERT_EQ(caption("标签价格"), "1998");

    click(row("yp").button);
    // Entry 0 is the empty entry added at the top of every list.
    pickEntry(row("yp").comboBox, 0);
    EXPECT_FALSE(control(row("yp").comboBox).isVisible());
    EXPECT_FALSE(control(row("yp").editBox).isVisible());
    EXPECT_EQ(content(row("yp").editBox), "990 PRO 2TB") << "kept, though hidden";
    EXPECT_EQ(caption("标签硬盘价格"), "");
    // Only the power supply's integer part, 799, remains in the total.
    EXPECT_EQ(caption("标签价格"), "799");

    click(row("yp").button);  // the row comes back through its button
    EXPECT_TRUE(control(row("yp").editBox).isVisible());
    // The reopened list is closed so it is not left open at the end of the test.
    control<quotation::ComboBox>(row("yp").comboBox).hidePopup();
}

TEST_F(PartPicker, PickingACaseShowsItsPictureAndACaseWithoutOneClearsIt) {
    // O11 carries the 4 by 3 sample PNG as a hex literal; H5 has no picture.
    fill("INSERT INTO jx VALUES ('O11', '899', " + hexLiteral(fixtures::pictureNamed("png")) +
         "), ('H5', '599', NULL)");
    openWindow();
    auto& picture = control<quotation::PictureBox>("图片框机箱图片");
    pickPart(row("jx"), "O11");
    EXPECT_TRUE(picture.hasPicture());
    EXPECT_EQ(picture.shownImage().size(), QSize(4, 3));
    pickPart(row("jx"), "H5");
    EXPECT_FALSE(picture.hasPicture());
    EXPECT_EQ(caption("标签机箱价格"), "599");
    // Only the case is picked, so the total equals its price.
    EXPECT_EQ(caption("标签价格"), "599");
}

TEST_F(PartPicker, PickingTheEmptyCaseEntryLoadsThePictureOfTheHiddenName) {
    fill("INSERT INTO jx VALUES ('O11', '899', " + hexLiteral(fixtures::pictureNamed("png")) + ")");
    openWindow();
    pickPart(row("jx"), "O11");
    // Empties the picture box by hand, so a picture after the next pick can only come from loading
    // it again.
    control<quotation::PictureBox>("图片框机箱图片").setPicture({});
    click(row("jx").button);
    // The empty entry hides the row but keeps "O11" in the edit box, and the picture is loaded for
    // that kept name.
    pickEntry(row("jx").comboBox, 0);
    EXPECT_TRUE(control<quotation::PictureBox>("图片框机箱图片").hasPicture());
}

}  // namespace
}  // namespace quotationtest
