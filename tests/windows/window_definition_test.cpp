/*
 * Checks how window forms are read: parseWindowDefinition turns one form into an id, a window name
 * and the control names numbered in form order, and WindowDefinitions::read gathers the forms of a
 * folder, refusing the whole folder when a form is broken or two forms share an id. Further tests
 * look windows up by id, build error places from them and read the built-in folder.
 */
#include <gtest/gtest.h>

#include "tests/shell/temp_folder.h"
#include "windows/window_definitions.h"

namespace {

using shelltest::TempFolder;
using shelltest::writeFile;
using windows::parseWindowDefinition;
using windows::WindowDefinitions;

// Four controls at different depths, with a layout between two of them that is not a widget. The
// windowId 305419896 is 0x12345678, and a customwidgets section follows the window.
const char* const formWithControls = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>测试窗口</class>
 <widget class="QWidget" name="测试窗口">
  <property name="geometry"><rect><x>0</x><y>0</y><width>100</width><height>80</height></rect></property>
  <property name="windowId" stdset="0"><number>305419896</number></property>
  <widget class="QPushButton" name="按钮甲"/>
  <widget class="QGroupBox" name="分组框乙">
   <property name="title"><string>乙</string></property>
   <layout class="QVBoxLayout" name="布局">
    <item><widget class="QComboBox" name="组合框丙"/></item>
   </layout>
  </widget>
  <widget class="QLabel" name="标签丁"/>
 </widget>
 <customwidgets><customwidget><class>SuperButton</class><extends>QPushButton</extends></customwidget></customwidgets>
 <resources/>
 <connections/>
</ui>
)";

// A minimal form whose window has only a windowId property. The id text goes in unchanged, so
// tests can pass decimal, hex, negative or non-numeric ids.
std::string formWithId(const std::string& id, const std::string& name = "w") {
    return "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"" + name +
           "\"><property name=\"windowId\" stdset=\"0\"><number>" + id +
           "</number></property></widget></ui>";
}

// Controls are numbered in the order their widget elements open, nested ones included: 组合框丙 sits
// inside 分组框乙's layout and still gets 3. The layout is no control, so its name gives
// unknownControlId. nameOf(0) is the window's own name, and 5 and -1 fall outside 1..4 and give
// none.
TEST(WindowDefinition, NumbersTheControlsInFormOrderFromOne) {
    const auto definition = parseWindowDefinition(formWithControls);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->id, 0x12345678);
    EXPECT_EQ(definition->name, QStringLiteral("测试窗口"));
    EXPECT_EQ(definition->controlNames,
              (std::vector<QString>{QStringLiteral("按钮甲"), QStringLiteral("分组框乙"),
                                    QStringLiteral("组合框丙"), QStringLiteral("标签丁")}));
    EXPECT_EQ(definition->controlId(QStringLiteral("组合框丙")), 3);
    EXPECT_EQ(definition->controlId(QStringLiteral("布局")), windows::unknownControlId);
    EXPECT_EQ(definition->nameOf(0), QStringLiteral("测试窗口"));
    EXPECT_EQ(definition->nameOf(4), QStringLiteral("标签丁"));
    EXPECT_EQ(definition->nameOf(5), std::nullopt);
    EXPECT_EQ(definition->nameOf(-1), std::nullopt);
}

// Decimal and 0x-prefixed hex both read, the base taken from the text. "-2" comes back as -2 after
// passing through a 32-bit unsigned value.
TEST(WindowDefinition, ReadsTheWindowIdsOfBothHalvesOfTheRange) {
    EXPECT_EQ(parseWindowDefinition(QByteArray::fromStdString(formWithId("1375808572")))->id,
              windows::quotationWindowId);
    EXPECT_EQ(parseWindowDefinition(QByteArray::fromStdString(formWithId("0x52010001")))->id,
              windows::startUpWindowId);
    EXPECT_EQ(parseWindowDefinition(QByteArray::fromStdString(formWithId("-2")))->id, -2);
}

// Each input lacks something the reader needs: any text, well-formed XML, a ui root, a windowId
// property, a window widget, or a document that is complete. A number that does not parse, such as
// "x", also leaves the form without an id.
TEST(WindowDefinition, WhatIsNoWindowDefinitionGivesNone) {
    const char* const broken[] = {
        "",
        "not xml at all",
        "<form><widget class=\"QWidget\" name=\"w\"/></form>",
        "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"w\"/></ui>",  // no id
        "<ui version=\"4.0\"><resources/></ui>",                            // no widget
        "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"w\"><property name=\"windowId\">"
        "<number>12</number></property>",  // cut off
    };
    for (const char* form : broken) EXPECT_FALSE(parseWindowDefinition(form)) << form;
    EXPECT_FALSE(parseWindowDefinition(QByteArray::fromStdString(formWithId("x"))));
}

// Only files ending in ".ui", in any letter case, are read. notes.txt and d.ui.bak are skipped, so
// id 10 is not found, and no form defines 8.
TEST(WindowDefinitions, ReadEveryFormOfTheFolder) {
    TempFolder folder;
    writeFile(folder / "a.ui", formWithControls);
    writeFile(folder / "b.ui", formWithId("7", "乙窗口"));
    writeFile(folder / "c.UI", formWithId("9"));  // the ending in any case
    writeFile(folder / "notes.txt", "not a form");
    writeFile(folder / "d.ui.bak", formWithId("10"));
    const auto definitions = WindowDefinitions::read(QString::fromStdString(folder.path()));
    ASSERT_TRUE(definitions);
    ASSERT_TRUE(definitions->find(7));
    EXPECT_EQ(definitions->find(7)->name, QStringLiteral("乙窗口"));
    EXPECT_TRUE(definitions->find(0x12345678));
    EXPECT_TRUE(definitions->find(9));
    EXPECT_FALSE(definitions->find(8));
    EXPECT_FALSE(definitions->find(10));
}

// read gives none for a folder without forms, for one with a broken form next to a good one, for
// two forms with id 7, and for a folder that does not exist.
TEST(WindowDefinitions, AnUnreadableFolderGivesNone) {
    TempFolder empty;
    TempFolder brokenForm;
    writeFile(brokenForm / "a.ui", formWithControls);
    writeFile(brokenForm / "b.ui", "<ui version=\"4.0\">");
    TempFolder sameIdTwice;
    writeFile(sameIdTwice / "a.ui", formWithId("7"));
    writeFile(sameIdTwice / "b.ui", formWithId("7"));
    for (const TempFolder* folder : {&empty, &brokenForm, &sameIdTwice})
        EXPECT_FALSE(WindowDefinitions::read(QString::fromStdString(folder->path())))
            << folder->path();
    EXPECT_FALSE(WindowDefinitions::read(QStringLiteral("/nonexistent/forms")));
}

// placeOf fills an ErrorPlace with both numbers, marks the first as a window id and looks up both
// names in GBK. Control 0 names the window itself, and 9 is past the four controls, so it gives no
// control name. A window with no form in the folder gives no window name.
TEST(WindowDefinitions, NameTheWindowAndControlOfAnErrorPlace) {
    TempFolder folder;
    writeFile(folder / "a.ui", formWithControls);
    const auto definitions = WindowDefinitions::read(QString::fromStdString(folder.path()));
    ASSERT_TRUE(definitions);

    const auto control = definitions->placeOf(0x12345678, 2);
    EXPECT_TRUE(control.namesWindow);
    EXPECT_EQ(control.first, 0x12345678);
    EXPECT_EQ(control.second, 2);
    EXPECT_EQ(control.windowName, runtime::gbk(u8"测试窗口"));
    EXPECT_EQ(control.controlName, runtime::gbk(u8"分组框乙"));

    EXPECT_EQ(definitions->placeOf(0x12345678, 0).controlName, runtime::gbk(u8"测试窗口"));
    EXPECT_EQ(definitions->placeOf(0x12345678, 9).controlName, std::nullopt);
    const auto noWindow = definitions->placeOf(windows::startUpWindowId, 0);
    EXPECT_TRUE(noWindow.namesWindow);
    EXPECT_EQ(noWindow.windowName, std::nullopt);
}

TEST(WindowDefinitions, TheBuiltInOnesHoldTheStartUpAndTheQuotationWindow) {
    const auto definitions = WindowDefinitions::read(WindowDefinitions::builtInFolder());
    ASSERT_TRUE(definitions);
    ASSERT_TRUE(definitions->find(windows::startUpWindowId));
    ASSERT_TRUE(definitions->find(windows::quotationWindowId));
    EXPECT_TRUE(definitions->find(windows::startUpWindowId)->controlNames.empty());
}

}  // namespace
