// The quotation window as assistive technology sees it, in this process through QAccessible: a
// Chinese name and description for every control, the rows told apart by their category, the
// date-and-time strip as one text, and the dropped-down list where it is shown.
#include <QAccessible>
#include <QListView>
#include <QRegularExpression>
#include <set>

#include "controls/combo_box.h"
#include "controls/drop_down_list.h"
#include "quotation/categories.h"
#include "quotation_window_fixture.h"

namespace quotationtest {
namespace {

// Qt caches the interfaces it hands out and keeps ownership of them, so callers never delete the
// pointers returned here.
QAccessibleInterface* accessibleOf(QObject& object) {
    return QAccessible::queryAccessibleInterface(&object);
}

// The category as a screen reader says it: the button's caption without blanks and colon.
std::string spokenCategory(const quotation::Category& category) {
    std::string spoken;
    // Blank and colon are filtered byte by byte; in UTF-8 those bytes never occur inside a
    // multibyte character, so no character is cut.
    for (char c : utf8(category.caption))
        if (c != ' ' && c != ':') spoken += c;
    return spoken;
}

class WindowAccessibility : public QuotationWindowTest {
  protected:
    // Every interface under the window, by its control's name.
    void walk(QAccessibleInterface* at, std::map<std::string, QAccessibleInterface*>& found) {
        // Depth-first: unnamed objects are left out of the map but still searched for named
        // children, and a repeated name keeps the last interface found.
        for (int i = 0; i < at->childCount(); ++i) {
            QAccessibleInterface* child = at->child(i);
            // A failed ASSERT ends only this call of walk; the caller goes on with whatever has
            // been collected so far.
            ASSERT_NE(child, nullptr);
            const std::string name = child->object()->objectName().toStdString();
            if (!name.empty()) found[name] = child;
            walk(child, found);
        }
    }

    std::string text(std::string_view control, QAccessible::Text kind) {
        // this-> is needed because the parameter named control hides the fixture's control()
        // member.
        return accessibleOf(this->control(control))->text(kind).toStdString();
    }
};

TEST_F(WindowAccessibility, EveryControlHasANameAndADescriptionAndTheRowsSayTheirCategory) {
    openWindow();
    std::map<std::string, QAccessibleInterface*> found;
    walk(accessibleOf(*m_window), found);
    for (const auto& [name, face] : found) {
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << name;
        EXPECT_FALSE(face->text(QAccessible::Description).isEmpty()) << name;
    }
    // The time-strip labels must not surface as separate interfaces; the strip speaks for them as
    // a single text.
    for (const char* part : {"标签时间年", "标签时间1", "标签时间秒", "标签时间秒111"})
        EXPECT_FALSE(found.contains(part)) << part << " is read as part of the strip";

    for (const quotation::Category& category : quotation::categories()) {
        const std::string spoken = spokenCategory(category);
        // The button, combo box and edit box of a row all read the same spoken category, so a
        // screen reader tells rows apart by category and not by control type.
        for (std::string_view control : {category.button, category.comboBox, category.editBox}) {
            ASSERT_TRUE(found.contains(std::string(control))) << control;
            EXPECT_EQ(text(control, QAccessible::Name), spoken) << control;
        }
        ASSERT_TRUE(found.contains(std::string(category.priceLabel)));
        EXPECT_EQ(text(category.priceLabel, QAccessible::Name), spoken + "价格");
    }
    EXPECT_EQ(text("按钮主板", QAccessible::Name), "主板");
    const std::pair<const char*, const char*> named[] = {{"标签价格", "总价"},
                                                         {"横向滚动条", "浏览配置"},
                                                         {"外形框1", "日期时间"},
                                                         {"按钮下单", "下单"},
                                                         {"图片框机箱图片", "机箱图片"}};
    for (const auto& [control, name] : named) {
        ASSERT_TRUE(found.contains(control)) << control;
        EXPECT_EQ(text(control, QAccessible::Name), name) << control;
    }
}

TEST_F(WindowAccessibility, PricesAndTheStripReadTheirTextUnderTheirName) {
    fill("INSERT INTO cpu VALUES ('i5', '1299.50')");
    openWindow();
    pickPart(row("cpu"), "i5");
    for (const auto& [control, shown] :
         {std::pair{"标签cpu价格", "1299.50"}, {"标签价格", "1299"}}) {
        QAccessibleInterface* face = accessibleOf(this->control(control));
        EXPECT_EQ(face->text(QAccessible::Value).toStdString(), shown) << control;
        ASSERT_NE(face->textInterface(), nullptr) << control;
        EXPECT_EQ(face->textInterface()->text(0, -1).toStdString(), shown) << control;
    }

    QAccessibleInterface* strip = accessibleOf(control("外形框1"));
    EXPECT_EQ(strip->role(), QAccessible::StaticText);
    EXPECT_EQ(strip->childCount(), 0);
    std::string joined;
    // The order interleaves number and unit labels; joined in this order they must form
    // digits-and-units date text with a four-digit year and two-digit other fields.
    for (const char* part :
         {"标签时间年", "标签时间1", "标签时间月", "标签时间3", "标签时间日", "标签时间2",
          "标签时间时", "标签时间4", "标签时间分", "标签时间分111", "标签时间秒", "标签时间秒111"})
        joined += caption(part);
    ASSERT_NE(strip->textInterface(), nullptr);
    EXPECT_EQ(strip->textInterface()->text(0, -1).toStdString(), joined);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}年\\d\\d月\\d\\d日\\d\\d点\\d\\d分\\d\\d秒$"))
            .match(QString::fromStdString(joined))
            .hasMatch())
        << joined;
}

TEST_F(WindowAccessibility, TheDroppedDownListReportsItsShowingStateAndWhereItsEntriesAre) {
    fill("INSERT INTO srq VALUES ('AK400', '139'), ('NH-D15', '699'), ('PA120', '199')");
    openWindow();
    auto& combo = control<controls::ComboBox>(row("srq").comboBox);
    QAccessibleInterface* comboFace = accessibleOf(combo);
    ASSERT_EQ(comboFace->childCount(), 1);
    // The list interface is taken once while the list is closed and is then checked again after
    // opening, so the same child must report the changed state.
    QAccessibleInterface* list = comboFace->child(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parent(), comboFace);
    EXPECT_TRUE(list->state().invisible) << "closed";
    EXPECT_TRUE(comboFace->state().collapsed);

    click(row("srq").button);
    ASSERT_TRUE(combo.isListOpen());
    EXPECT_FALSE(list->state().invisible) << "open";
    EXPECT_TRUE(comboFace->state().expanded);
    controls::DropDownList& popup = *combo.dropDownList();
    EXPECT_EQ(list->rect(), popup.frameGeometry());
    // The popup's top edge, in global coordinates, is the combo's bottom edge.
    EXPECT_EQ(list->rect().top(), combo.mapToGlobal(QPoint(0, combo.height())).y())
        << "right under the row";

    ASSERT_EQ(list->childCount(), 1);
    QAccessibleInterface* view = list->child(0);
    EXPECT_EQ(view->role(), QAccessible::List);
    EXPECT_FALSE(view->state().invisible);
    EXPECT_EQ(view->text(QAccessible::Name).toStdString(), "散热器");
    QListView* shown = popup.view();
    ASSERT_EQ(view->childCount(), 4);
    // The first entry has an empty name; the three inserted rows follow it.
    const std::vector<std::string> names = {"", "AK400", "NH-D15", "PA120"};
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* entry = view->child(i);
        const QRect place = shown->visualRect(shown->model()->index(i, 0));
        EXPECT_EQ(entry->text(QAccessible::Name).toStdString(), names[std::size_t(i)]);
        // Each entry's rectangle is the view's visual rect for that row, mapped from the viewport
        // to global coordinates.
        EXPECT_EQ(entry->rect(),
                  QRect(shown->viewport()->mapToGlobal(place.topLeft()), place.size()))
            << i;
        EXPECT_EQ(entry->rect().height(), popup.rowHeight()) << i;
        EXPECT_TRUE(list->rect().contains(entry->rect())) << i;
    }

    combo.hidePopup();
    EXPECT_TRUE(list->state().invisible);
    comboFace->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(combo.isListOpen()) << "a screen reader opens the list too";
    // Closed again, so the test ends with no popup left open.
    combo.hidePopup();
}

}  // namespace
}  // namespace quotationtest
