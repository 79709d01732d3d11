/*
 * Tests the GBK combo box as it sits in the quotation window, with the fixture's spies watching
 * its pick and about-to-drop signals. Entries are added as GBK bytes with integer values. The list
 * is opened by program, mouse or key, and the tests check that about-to-drop comes before the list
 * opens. A pick must be posted and raised only after the list has closed, while changes by the
 * program raise nothing. Further tests compare grabbed pixels of the list's entries, frame and
 * scroll bar with what the Qt style draws, and check the list's font, colour and place on screen.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QListView>
#include <QPalette>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <vector>

#include "controls/combo_box.h"
#include "controls/drop_down_list.h"
#include "controls/edit_box.h"
#include "controls/gbk_text.h"
#include "runtime/text.h"

using controls::ComboBox;

namespace {

// Gives the text of entry i, "part 3" for 3, used both to fill the box and to check which entry a
// pick selected.
runtime::Text entry(int i) {
    return "part " + std::to_string(i);
}

// A row of the quotation window: the combo box lies over the edit box, both in a window.
class ComboBoxTest : public testing::Test {
  protected:
    // Members are built in declaration order: window first, so combo and edit can take it as
    // parent, then the spies after the combo they watch. Reordering the fields would break that.
    ComboBoxTest()
        : combo(new ComboBox(&window)),
          edit(new controls::EditBox(&window)),
          selected(combo, &ComboBox::listItemSelected),
          aboutToDrop(combo, &ComboBox::listAboutToDropDown) {
        window.resize(395, 400);
        edit->setGeometry(63, 29, 255, 24);
        // The combo box lies one pixel right of and one above the edit box, and is narrower, so it
        // covers the edit box's left part.
        combo->setGeometry(64, 28, 200, 24);
        window.show();
        // Clicks and grabs in the tests need a window that is really shown, so construction waits
        // for it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Row 0 is always an empty entry with value 0, and entry i has value i, so fill(n) gives n + 1
    // rows: fill(5) shows as 6.
    void fill(int n) {
        combo->clearItems();
        combo->addItem("", 0);
        for (int i = 1; i <= n; ++i) combo->addItem(entry(i), i);
    }

    QListView* list() const { return combo->dropDownList()->view(); }

    void clickEntry(int row) {
        QListView* view = list();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    void openByProgram() { combo->showList(); }

    QWidget window;
    ComboBox* combo;
    controls::EditBox* edit;
    QSignalSpy selected;
    QSignalSpy aboutToDrop;
};

TEST_F(ComboBoxTest, EntriesKeepTheirOrderValuesAndStartUnselected) {
    combo->addItem("b", 7);
    EXPECT_EQ(combo->text(), "") << "adding does not select";
    // addItem returns the new row, and equal texts are both kept: "b" follows "a" at row 2.
    EXPECT_EQ(combo->addItem("a", 8), 1);
    EXPECT_EQ(combo->addItem("b", 9), 2);
    EXPECT_EQ(combo->itemCount(), 3);
    EXPECT_EQ(combo->itemText(1), "a") << "not sorted";
    EXPECT_EQ(combo->itemValue(2), 9);
    combo->setCurrentIndex(1);
    combo->clearItems();
    EXPECT_EQ(combo->itemCount(), 0);
    EXPECT_EQ(combo->text(), "");
    EXPECT_EQ(combo->currentIndex(), -1);
}

// QComboBox's own item operations reach the same entries: a text put in there is held as its
// GBK bytes beside the entries added as bytes.
TEST_F(ComboBoxTest, EntriesPutInThroughQComboBoxAreHeldAsTheirBytes) {
    fill(2);
    QComboBox& base = *combo;
    // Inserting at row 1 moves entry(1) and entry(2) down to rows 2 and 3. setItemText(3) then
    // replaces entry(2)'s text with "x", which gives the expected byte list.
    base.insertItem(1, QString::fromUtf8(u8"处理器"));
    base.setItemText(3, QStringLiteral("x"));
    const std::vector<runtime::Text> bytes = {"", controls::toGbk(QString::fromUtf8(u8"处理器")),
                                              entry(1), "x"};
    ASSERT_EQ(combo->itemCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(combo->itemBytes(i), bytes[std::size_t(i)]) << i;
    EXPECT_EQ(combo->itemText(1), QString::fromUtf8(u8"处理器"));
    EXPECT_EQ(combo->itemValue(2), 1) << "the values move with their entries";
    // A row out of range reads as empty bytes and value 0.
    EXPECT_EQ(combo->itemBytes(4), "");
    EXPECT_EQ(combo->itemValue(-1), 0);
}

TEST_F(ComboBoxTest, AddingFailsWithMinusOneWhenTheListIsFull) {
    combo->setMaxCount(2);
    EXPECT_EQ(combo->addItem("a", 1), 0);
    EXPECT_EQ(combo->addItem("b", 2), 1);
    // At the limit of 2 the third add returns -1 and the count stays 2.
    EXPECT_EQ(combo->addItem("c", 3), -1);
    EXPECT_EQ(combo->itemCount(), 2);
}

TEST_F(ComboBoxTest, AboutToDropDownComesFirstAndItsEntriesAreInTheList) {
    fill(1);
    bool listWasOpen = true;
    QObject::connect(combo, &ComboBox::listAboutToDropDown, [&] {
        listWasOpen = combo->isListOpen();
        // The handler runs before the list opens, so it sees the list closed, and its refill to 5
        // entries is what the list shows: 6 rows.
        fill(5);  // the handler refills the list
    });
    openByProgram();
    EXPECT_EQ(aboutToDrop.count(), 1);
    EXPECT_FALSE(listWasOpen);
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(list()->model()->rowCount(), 6);
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(ComboBoxTest, OpeningByTheUserAlsoRaisesAboutToDropDown) {
    fill(3);
    QTest::mouseClick(combo, Qt::LeftButton);
    EXPECT_EQ(aboutToDrop.count(), 1);
    EXPECT_TRUE(combo->isListOpen());
    QTest::keyClick(list(), Qt::Key_Escape);
    // Escape closed the list. F4 opens it again from the keyboard and must raise about-to-drop a
    // second time.
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_EQ(aboutToDrop.count(), 2);
    EXPECT_TRUE(combo->isListOpen());
}

TEST_F(ComboBoxTest, ThePickIsPostedAndRaisedAfterTheListClosed) {
    fill(3);
    bool openInHandler = true;
    runtime::Text textInHandler;
    QObject::connect(combo, &ComboBox::listItemSelected, [&] {
        openInHandler = combo->isListOpen();
        textInHandler = combo->text();
    });
    openByProgram();
    clickEntry(2);
    // The click has already closed the list, but the signal is still queued. wait() runs the event
    // loop until it arrives, and the handler then sees a closed list and the picked text.
    EXPECT_EQ(selected.count(), 0) << "posted, not raised inside the click";
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_TRUE(selected.wait(1000));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_FALSE(openInHandler);
    EXPECT_EQ(textInHandler, entry(2));
}

TEST_F(ComboBoxTest, PickingTheSelectedEntryAgainRaisesAgain) {
    fill(3);
    for (int i = 0; i < 2; ++i) {
        openByProgram();
        // Row 1 is already current on the second pass, and picking it again must still raise the
        // signal.
        clickEntry(1);
        EXPECT_TRUE(selected.wait(1000));
    }
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(combo->text(), entry(1));
}

TEST_F(ComboBoxTest, TheOpenListSurvivesTheComboBoxBeingHidden) {
    fill(3);
    combo->show();
    edit->hide();
    openByProgram();
    edit->show();
    combo->hide();  // what the category buttons do right after opening the list
    // The short wait lets the hide events run before the list is checked, so a list closed by the
    // hide would show here.
    QTest::qWait(50);
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_TRUE(list()->isVisible());
    clickEntry(3);
    EXPECT_TRUE(selected.wait(1000));
    EXPECT_EQ(combo->text(), entry(3));
    EXPECT_FALSE(combo->isVisible());
}

TEST_F(ComboBoxTest, KeysPickAndDismiss) {
    fill(3);
    openByProgram();
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(combo->isListOpen());
    // The wait gives any posted pick time to arrive, so a count of 0 means none was posted.
    QTest::qWait(20);
    EXPECT_EQ(selected.count(), 0) << "dismissing picks nothing";

    combo->setCurrentIndex(1);
    openByProgram();
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(selected.wait(1000));
    EXPECT_EQ(combo->text(), entry(2));
}

TEST_F(ComboBoxTest, ChangesByTheProgramRaiseNothing) {
    fill(3);
    combo->setCurrentIndex(2);
    // A text that is no entry does not change the selection of a drop-down list.
    combo->setText("other");
    EXPECT_EQ(combo->text(), entry(2)) << "a drop-down list keeps its selection";
    fill(4);
    openByProgram();
    combo->hideList();
    EXPECT_FALSE(combo->isListOpen());
    QTest::qWait(20);
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(ComboBoxTest, EntriesAreOnePixelTallerThanStandard) {
    fill(3);
    QListView standard;
    // The plain view gets the same font and model but Qt's standard delegate, so the only
    // difference left is the row height.
    standard.setFont(list()->font());
    standard.setModel(combo->model());
    standard.setItemDelegate(new QStyledItemDelegate(&standard));
    EXPECT_EQ(list()->sizeHintForRow(0), standard.sizeHintForRow(0) + 1);
}

// The list keeps the pictures of the entries it has drawn: drawn again, from the pictures or
// afresh, they are the pixels the style itself draws, a highlighted entry and one cut short by
// an ellipsis included.
TEST_F(ComboBoxTest, EntriesLookAsTheStyleDrawsThemWhenDrawnAgain) {
    combo->clearItems();
    combo->addItem("", 0);
    combo->addItem(runtime::gbk(u8"英特尔 酷睿 i5-12400F 盒装"), 1);
    combo->addItem(runtime::gbk(u8"超长的名字：华硕 ROG STRIX Z790-E GAMING WIFI II 主板"), 2);
    // The 28 extra entries make the list scroll and the long name is cut with an ellipsis, which
    // the pixel comparison must cover.
    for (int i = 3; i <= 30; ++i) combo->addItem(entry(i), i);
    combo->setCurrentIndex(1);
    openByProgram();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->dropDownList()));
    QWidget* viewport = list()->viewport();
    const QImage first = viewport->grab().toImage();
    // The first grab draws afresh and the second draws from the kept pictures, and both must match
    // the style's own drawing.
    const QImage again = viewport->grab().toImage();
    list()->setCurrentIndex(list()->model()->index(2, 0));
    const QImage moved = viewport->grab().toImage();

    // This delegate adds the same one pixel as the list's own, so rows line up and only the
    // drawing differs.
    struct Standard : QStyledItemDelegate {
        using QStyledItemDelegate::QStyledItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem& option,
                       const QModelIndex& index) const override {
            return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 1);
        }
    };
    list()->setItemDelegate(new Standard(list()));
    list()->setCurrentIndex(list()->model()->index(1, 0));
    const QImage standard = viewport->grab().toImage();
    list()->setCurrentIndex(list()->model()->index(2, 0));
    const QImage standardMoved = viewport->grab().toImage();
    EXPECT_EQ(first, standard);
    EXPECT_EQ(again, standard);
    EXPECT_EQ(moved, standardMoved);
    // The highlight must move visibly, otherwise the equal images above would prove nothing.
    EXPECT_NE(standard, standardMoved);
}

// The list's frame is the plain one-pixel box the style draws for a frame of its kind.
TEST_F(ComboBoxTest, TheListsFrameIsThePlainBoxTheStyleDraws) {
    openByProgram();
    controls::DropDownList* dropped = combo->dropDownList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dropped));
    QPalette colors = dropped->palette();
    // A dark red line colour keeps the frame's pixels apart from the background, so a wrong frame
    // shows in the comparison.
    colors.setColor(QPalette::WindowText, QColor(160, 0, 0));
    dropped->setPalette(colors);
    QFrame plain;
    plain.setFrameStyle(QFrame::Box | QFrame::Plain);
    plain.setPalette(dropped->palette());
    plain.resize(dropped->size());
    const QImage ours = dropped->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage style = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int right = ours.width() - 1, bottom = ours.height() - 1;
    // Only the outermost ring of pixels is compared. The count proves the loop saw some pixels at
    // all.
    int edgePixels = 0;
    for (int x = 0; x <= right; ++x)
        for (int y = 0; y <= bottom; ++y)
            if (x == 0 || y == 0 || x == right || y == bottom) {
                ++edgePixels;
                ASSERT_EQ(ours.pixel(x, y), style.pixel(x, y)) << x << "," << y;
            }
    EXPECT_GT(edgePixels, 0);
}

// The list's scroll bar is kept as a picture of each look it has been painted in twice: opened
// at the top and near the end, painted, painted again and copied, it looks as Qt's own scroll
// bar does in its place.
TEST_F(ComboBoxTest, TheListsScrollBarLooksAsQtsOwnWhenKept) {
    fill(40);
    // Row 0 opens the list with the scroll bar at the top, and row 35 of the 41 rows opens it near
    // the end.
    const int rows[] = {0, 35};
    const auto bar = [&] {
        controls::DropDownList* dropped = combo->dropDownList();
        const QScrollBar* shown = list()->verticalScrollBar();
        const QRect place(shown->mapTo(dropped, QPoint()), shown->size());
        return dropped->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto opened = [&](int row) {
        combo->setCurrentIndex(row);
        openByProgram();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(combo->dropDownList()));
        EXPECT_TRUE(list()->verticalScrollBar()->isVisible());
    };
    std::vector<QImage> kept;
    for (int row : rows) {
        opened(row);
        for (int pass = 0; pass < 3; ++pass) {
            kept.push_back(bar());
            QCoreApplication::processEvents();
        }
        combo->hidePopup();
    }
    // A plain QScrollBar replaces the list's own, so the grabs below show Qt's own look in the
    // same place.
    list()->setVerticalScrollBar(new QScrollBar);
    std::size_t shot = 0;
    for (int row : rows) {
        opened(row);
        const QImage qts = bar();
        for (int pass = 0; pass < 3; ++pass, ++shot)
            EXPECT_EQ(kept[shot], qts) << "opened at " << row << ", pass " << pass;
        combo->hidePopup();
    }
    // The bar at the top and near the end must look different, so the comparison covers two
    // distinct looks.
    EXPECT_NE(kept.front(), kept.back());
}

// The list is built on first use: it must still show the font and colour set on the box
// before then, and follow changes made after.
TEST_F(ComboBoxTest, TheListShowsTheBoxsFontAndColorSetBeforeOrAfterItIsBuilt) {
    ComboBox early(&window), late(&window);
    for (ComboBox* box : {&early, &late}) {
        // early's list is built before the font and colour are set, and late's only when it is
        // asked for below.
        if (box == &early) box->dropDownList();
        box->setCharHeight(17);
        box->setFontWeight(700);
        box->setTextColor(QColor(0, 128, 0));
        const QListView& view = *box->dropDownList()->view();
        const char* which = box == &early ? "built first" : "built last";
        EXPECT_EQ(view.font().pixelSize(), 17) << which;
        EXPECT_EQ(view.font().weight(), QFont::Bold) << which;
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            EXPECT_EQ(view.palette().color(role), QColor(0, 128, 0)) << which << role;
    }
}

TEST_F(ComboBoxTest, TheListReachesAtLeast160PixelsBelowTheTop) {
    const int top = combo->mapToGlobal(QPoint(0, 0)).y();
    for (int entries : {0, 2, 40}) {
        fill(entries);
        openByProgram();
        const QRect listed = combo->dropDownList()->geometry();
        // Even with 0 entries the list must reach kMinimumDropDownReach pixels below the box's
        // top. It starts just under the box and has the box's width.
        EXPECT_GE(listed.bottom() + 1 - top, ComboBox::kMinimumDropDownReach) << entries;
        EXPECT_EQ(listed.top(), top + combo->height()) << entries;
        EXPECT_EQ(listed.width(), combo->width());
        combo->hidePopup();
    }
}

}  // namespace
