// The quotation window as its form makes it, before any handler has run: every
// control's kind, container, rectangle, initial state and design caption, the stacking order
// inside each container, the tab stops and the look of the controls that carry one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <set>
#include <vector>

#include "catalogue/schema.h"
#include "quotation/categories.h"
#include "quotation/quotation_window.h"

namespace {

// One expected control. kind is compared with the last segment of the widget's class name, rect
// with its geometry in the container's coordinates, and caption only where it is not null.
struct Control {
    const char* name;
    const char* kind;
    const char* container;  // nullptr: the window itself
    QRect rect;
    // The defaults fit most entries: shown, enabled and not a tab stop. The timer overrides only
    // visible, and the category buttons and combo boxes set tabStop.
    bool visible = true;
    bool enabled = true;
    bool tabStop = false;
    const char* caption = nullptr;  // design caption (or content), where the kind has one
};

// The nine rows of the configuration list: top of the row, top of its combo box, then the names.
struct Row {
    int top;
    // comboTop is one less than top in the first four rows (28 under 29) and equal to it from the
    // fifth row on.
    int comboTop;
    const char* button;
    const char* caption;
    const char* comboBox;
    const char* editBox;
    const char* priceLabel;
};

// Rows run top to bottom inside the configuration group box, 29 pixels apart; kStacking and the
// tab-stop test also read the names from here.
const Row kRows[] = {
    {29, 28, "按钮处理器", "处理器:", "组合框cpu", "编辑框cpu", "标签cpu价格"},
    {58, 57, "按钮散热器", "散热器:", "组合框散热器", "编辑框散热器", "标签散热器价格"},
    {87, 86, "按钮主板", "主  板:", "组合框主板", "编辑框主板", "标签主板价格"},
    {116, 115, "按钮内存", "内  存:", "组合框内存", "编辑框内存", "标签内存价格"},
    {145, 145, "按钮硬盘", "硬  盘:", "组合框硬盘", "编辑框硬盘", "标签硬盘价格"},
    {174, 174, "按钮电源", "电  源:", "组合框电源", "编辑框电源", "标签电源价格"},
    {203, 203, "按钮机箱", "机  箱:", "组合框机箱", "编辑框机箱", "标签机箱价格"},
    {232, 232, "按钮显卡", "显  卡:", "组合框显卡", "编辑框显卡", "标签显卡价格"},
    {261, 261, "按钮显示器", "显示器:", "组合框显示器", "编辑框显示器", "标签显示器价格"},
};

// 27 fixed entries come first, then four per row, so 27 + 9 × 4 = 63, the count the first layout
// test asserts.
std::vector<Control> expectedControls() {
    // The twelve time labels are children of this shape box, so their rectangles are relative to
    // it and not to the window.
    const char* strip = "外形框1";
    std::vector<Control> controls = {
        {"按钮办公", "Button", nullptr, {22, 16, 80, 32}, true, true, false, "办公"},
        {"按钮特价", "Button", nullptr, {110, 16, 80, 32}, true, true, false, "特价"},
        {"按钮游戏", "Button", nullptr, {198, 16, 80, 32}, true, true, false, "游戏"},
        {"按钮图形", "Button", nullptr, {286, 16, 80, 32}, true, true, false, "图形"},
        {"外形框1", "ShapeBox", nullptr, {22, 51, 194, 18}},
        {"外形框2", "ShapeBox", nullptr, {293, 53, 80, 64}},
        {"横向滚动条", "HScrollBar", nullptr, {10, 87, 280, 24}},
        {"时钟1", "TimerControl", nullptr, {360, 112, 26, 26}, false},  // no appearance
        {"标签时间年", "TransparentLabel", strip, {3, 1, 25, 15}, true, true, false, "2020"},
        {"标签时间1", "TransparentLabel", strip, {28, 1, 15, 15}, true, true, false, "年"},
        {"标签时间月", "TransparentLabel", strip, {42, 1, 15, 15}, true, true, false, "03"},
        {"标签时间3", "TransparentLabel", strip, {56, 1, 15, 15}, true, true, false, "月"},
        {"标签时间日", "TransparentLabel", strip, {70, 1, 15, 15}, true, true, false, "21"},
        {"标签时间2", "TransparentLabel", strip, {84, 1, 15, 15}, true, true, false, "日"},
        {"标签时间时", "TransparentLabel", strip, {98, 1, 15, 15}, true, true, false, "03"},
        {"标签时间4", "TransparentLabel", strip, {112, 1, 15, 15}, true, true, false, "点"},
        {"标签时间分", "TransparentLabel", strip, {126, 1, 15, 15}, true, true, false, "21"},
        {"标签时间分111", "TransparentLabel", strip, {139, 1, 15, 15}, true, true, false, "分"},
        {"标签时间秒", "TransparentLabel", strip, {153, 1, 15, 15}, true, true, false, "21"},
        {"标签时间秒111", "TransparentLabel", strip, {167, 1, 15, 15}, true, true, false, "秒"},
        {"标签价格", "TransparentLabel", "外形框2", {7, 8, 65, 20}, true, true, false, ""},
        {"按钮下单", "Button", "外形框2", {13, 34, 50, 24}, true, true, false, "下单"},
        {"分组框配置单", "GroupBox", nullptr, {10, 122, 368, 294}, true, true, false, "配置单"},
        {"图片框机箱图片", "PictureBox", nullptr, {14, 421, 195, 195}},
        {"分组框配置说明",
         "GroupBox",
         nullptr,
         {217, 421, 160, 195},
         true,
         true,
         false,
         "配置说明"},
        {"透明标签1",
         "TransparentLabel",
         nullptr,
         {94, 620, 200, 18},
         true,
         true,
         false,
         "XX市XXXX科技"},
        {"标签备注", "Label", "分组框配置说明", {12, 25, 136, 155}, true, true, false, ""},
    };
    const char* list = "分组框配置单";
    for (const Row& row : kRows) {
        // Each row's button is a tab stop at x 17; it is the only control of the row that is both
        // shown and focusable by Tab.
        controls.push_back({row.button,
                            "SuperButton",
                            list,
                            {17, row.top, 45, 24},
                            true,
                            true,
                            true,
                            row.caption});
        // The combo box starts hidden yet is a tab stop. Its rectangle (x 64 to 264) lies over the
        // edit box (x 63 to 318), which is shown but disabled.
        controls.push_back(
            {row.comboBox, "ComboBox", list, {64, row.comboTop, 200, 24}, false, true, true});
        controls.push_back(
            {row.editBox, "EditBox", list, {63, row.top, 255, 24}, true, false, false, ""});
        controls.push_back({row.priceLabel,
                            "TransparentLabel",
                            list,
                            {320, row.top, 30, 24},
                            true,
                            true,
                            false,
                            ""});
    }
    return controls;
}

// Topmost first, over all containers.
const char* const kStacking[] = {
    "标签备注",     "分组框配置说明", "图片框机箱图片", "时钟1",        "外形框2",
    "标签价格",     "按钮下单",       "外形框1",        "标签时间年",   "标签时间1",
    "标签时间月",   "标签时间3",      "标签时间日",     "标签时间2",    "标签时间时",
    "标签时间4",    "标签时间分",     "标签时间分111",  "标签时间秒",   "标签时间秒111",
    "按钮显卡",     "组合框显卡",     "编辑框显卡",     "标签显卡价格", "按钮机箱",
    "组合框机箱",   "编辑框机箱",     "标签机箱价格",   "按钮电源",     "组合框电源",
    "编辑框电源",   "标签电源价格",   "按钮硬盘",       "组合框硬盘",   "编辑框硬盘",
    "标签硬盘价格", "标签显示器价格", "按钮显示器",     "组合框显示器", "编辑框显示器",
    "按钮内存",     "组合框内存",     "标签内存价格",   "标签主板价格", "标签散热器价格",
    "标签cpu价格",  "组合框主板",     "组合框散热器",   "按钮主板",     "按钮散热器",
    "组合框cpu",    "按钮处理器",     "分组框配置单",   "编辑框内存",   "编辑框主板",
    "编辑框散热器", "编辑框cpu",      "透明标签1",      "横向滚动条",   "按钮图形",
    "按钮办公",     "按钮游戏",       "按钮特价"};

// Keeps only the part after the last "::", so a class in a namespace compares by its bare name,
// e.g. a::B gives B; a name without "::" comes back whole.
QString kindOf(const QObject& control) {
    const QString className = QString::fromLatin1(control.metaObject()->className());
    return className.section(QStringLiteral("::"), -1);
}

// The window's controls, without the inner widgets that Qt gives some kinds (unnamed or "qt_...").
QList<QWidget*> controlsOf(QWidget& window) {
    // findChildren searches recursively, so controls inside group boxes and shape boxes are
    // included as well.
    QList<QWidget*> controls = window.findChildren<QWidget*>();
    controls.removeIf([](QWidget* widget) {
        return widget->objectName().isEmpty() || widget->objectName().startsWith("qt_");
    });
    return controls;
}

QString designCaption(const QObject& control) {
    const QVariant caption = control.property("caption");
    // Kinds with a caption property report it. Others fall back to content, and a control with
    // neither gives an empty string, because an invalid QVariant converts to an empty QString.
    return caption.isValid() ? caption.toString() : control.property("content").toString();
}

class QuotationLayout : public testing::Test {
  protected:
    QWidget& window() { return m_window; }
    QWidget* control(const char* name) {
        // findChild also searches recursively and gives nullptr for an unknown name, which the
        // first layout test catches with ASSERT_NE.
        return window().findChild<QWidget*>(QString::fromUtf8(name));
    }

    // Declared before m_window, the state is constructed first and destroyed last, so it outlives
    // the window that is built on it.
    quotation::QuotationState m_state;
    // Without its creation handler the window stays as its form made it.
    quotation::QuotationWindow m_window{m_state};
};

// Index i of categories() must name the same table as index i of the catalogue's list, and each
// preset's caption must be its label followed by the GBK text 配置.
TEST(QuotationCategories, FollowTheCatalogueTablesAndCarryTheirTexts) {
    using runtime::gbk;
    for (std::size_t i = 0; i < catalogue::kCategoryTables.size(); ++i)
        EXPECT_EQ(quotation::categories()[i].table, catalogue::kCategoryTables[i]);
    for (std::size_t i = 0; i < catalogue::kPresetTables.size(); ++i) {
        const quotation::Preset& preset = quotation::presets()[i];
        EXPECT_EQ(preset.table, catalogue::kPresetTables[i]);
        EXPECT_EQ(preset.caption, preset.label + gbk(u8"配置"));
    }
    EXPECT_EQ(quotation::categories()[2].caption, gbk(u8"主  板"));
    EXPECT_EQ(quotation::categories()[0].button, "按钮处理器");
}

TEST_F(QuotationLayout, EveryControlHasItsKindPlaceStateAndDesignCaption) {
    const std::vector<Control> expected = expectedControls();
    // This assertion checks the table itself, so a slip in expectedControls stops the test before
    // any widget is compared.
    ASSERT_EQ(expected.size(), 63u);
    EXPECT_EQ(controlsOf(window()).size(), 63);  // nothing more than the definition
    for (const Control& want : expected) {
        SCOPED_TRACE(want.name);
        QWidget* got = control(want.name);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(kindOf(*got), QString::fromLatin1(want.kind));
        // A null container in the table means the window itself.
        QWidget* container = want.container ? control(want.container) : &window();
        EXPECT_EQ(got->parentWidget(), container);
        EXPECT_EQ(got->geometry(), want.rect);
        // isHidden is used rather than isVisible, because the window is never shown here and
        // isVisible would be false for every child.
        EXPECT_EQ(!got->isHidden(), want.visible);
        EXPECT_EQ(got->isEnabled(), want.enabled);
        // Only the TabFocus bit decides, so a policy that takes focus by click alone counts as no
        // tab stop.
        EXPECT_EQ((got->focusPolicy() & Qt::TabFocus) == Qt::TabFocus, want.tabStop);
        if (want.caption) {
            EXPECT_EQ(designCaption(*got).toStdString(), want.caption);
        }
    }
}

TEST_F(QuotationLayout, ControlsEarlierInTheStackingListLieAboveLaterOnesOfTheirContainer) {
    // Qt paints a parent's children in the order of its child list, the last one on top.
    QList<QWidget*> containers = controlsOf(window());
    // Every named control is tried as a container, and the window is added as well. A container
    // without named children is skipped at the empty check, so leaf controls cost nothing.
    containers << &window();
    const QList<QWidget*> controls = controlsOf(window());
    for (QWidget* container : containers) {
        std::vector<std::string> painted;
        // children() can also hold non-widget objects and Qt's inner widgets. The contains check
        // keeps only the named controls, in the order Qt paints them.
        for (QObject* child : container->children())
            if (controls.contains(child)) painted.push_back(child->objectName().toStdString());
        if (painted.empty()) continue;
        std::vector<std::string> wanted;
        for (const char* name : kStacking)
            if (control(name)->parentWidget() == container) wanted.insert(wanted.begin(), name);
        EXPECT_EQ(painted, wanted) << container->objectName().toStdString();
    }
}

TEST_F(QuotationLayout, TheControlsCarryTheirColorsAndFonts) {
    const QColor grey(128, 128, 128), green(0, 128, 0), face(227, 227, 227);
    // Each entry names a control, a property and the QVariant expected from property(). The
    // failure message carries the control and the property.
    const struct {
        const char* name;
        const char* property;
        QVariant value;
    } looks[] = {
        {"外形框1", "backgroundColor", face},
        {"外形框2", "backgroundColor", face},
        {"外形框2", "outlineColor", QColor(0, 136, 255)},
        {"标签时间秒", "textColor", grey},
        {"标签价格", "textColor", green},
        {"标签价格", "charHeight", 21},
        {"按钮下单", "charHeight", 12},
        {"按钮下单", "fontWeight", 700},
        {"分组框配置单", "charHeight", 19},
        {"分组框配置说明", "textColor", QColor(96, 96, 96)},
        {"标签备注", "textColor", QColor(255, 0, 0)},
        {"标签备注", "backgroundColor", face},
        {"透明标签1", "textColor", grey},
        {"横向滚动条", "maximumBound", 100},
        {"横向滚动条", "pageChange", 10},
        {"横向滚动条", "lineChange", 1},
        {"横向滚动条", "thumbDragging", true},
        {"时钟1", "period", 0},
    };
    for (const auto& look : looks)
        EXPECT_EQ(control(look.name)->property(look.property), look.value)
            << look.name << " " << look.property;

    // The category buttons share one face colour in all three states, and every price label is
    // green and centred; these are checked per row rather than listed in looks.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.button);
        for (const char* state : {"normalFaceColor", "hotFaceColor", "pressedFaceColor"})
            EXPECT_EQ(control(row.button)->property(state).value<QColor>(), face);
        EXPECT_EQ(control(row.priceLabel)->property("textColor").value<QColor>(), green);
        EXPECT_EQ(control(row.priceLabel)->property("alignment").value<Qt::Alignment>(),
                  Qt::AlignCenter);
    }
}

TEST_F(QuotationLayout, OnlyTheCategoryButtonsAndComboBoxesAreTabStops) {
    std::set<std::string> tabStops;
    // Collects the tab stops among all named controls, so an extra tab stop anywhere fails the set
    // comparison, not only a missing one.
    for (QWidget* widget : controlsOf(window()))
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            tabStops.insert(widget->objectName().toStdString());
    std::set<std::string> wanted;
    for (const Row& row : kRows) {
        wanted.insert(row.button);
        wanted.insert(row.comboBox);
    }
    EXPECT_EQ(tabStops, wanted);
}

}  // namespace
