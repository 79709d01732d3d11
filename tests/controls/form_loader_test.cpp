/*
 * Checks that controls::loadForm builds the same widget tree as ControlLoader::load builds from
 * the same form bytes. Both paths are turned into text by describe and the two line lists are
 * compared. The first test uses forms that isPlainForm accepts, which loadForm builds itself. The
 * second test uses forms outside that kind, where isPlainForm must answer as each case expects and
 * the two results must still match. formOf wraps a fragment in a complete top-level window so that
 * each case only has to write the part it tests.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QMetaProperty>
#include <QWidget>
#include <memory>

#include "controls/control_loader.h"
#include "controls/form_loader.h"
#include "gallery.h"

namespace {

// A file that will not open is recorded as a non-fatal failure that names the path, and reading
// goes on with whatever readAll returns.
QByteArray readForm(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Every widget from the top down, each with its class, its name, its place among its parent's
// children and every property it has (declared and dynamic), as text.
QStringList describe(const QWidget* widget) {
    QStringList lines;
    // A failed build becomes the single line "(none)", so two failures compare equal; the first
    // test asserts against this marker for that reason.
    if (widget == nullptr) return {QStringLiteral("(none)")};
    QString line;
    // QDebug writes into the string and separates items with spaces, so one line holds the whole
    // description of one widget.
    QDebug out(&line);
    // The explicit show/hide attribute separates a widget hidden by a call from one that was never
    // shown, which isHidden alone cannot tell.
    out << widget->metaObject()->className() << widget->objectName()
        << (widget->parentWidget() ? widget->parentWidget()->objectName() : QString())
        << widget->isHidden() << widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    const QMetaObject& meta = *widget->metaObject();
    // propertyCount counts inherited properties too, so every QObject and QWidget property is read
    // with its current value, geometry included.
    for (int i = 0; i < meta.propertyCount(); ++i)
        out << meta.property(i).name() << meta.property(i).read(widget);
    // Properties without a declaration, such as one written with stdset="0", exist only as dynamic
    // properties and are listed here.
    for (const QByteArray& name : widget->dynamicPropertyNames())
        out << name << widget->property(name.constData());
    lines << line;
    // Children are visited in creation order, so two trees with the same widgets in a different
    // order do not compare equal; children that are not widgets are skipped.
    for (const QObject* child : widget->children())
        if (const auto* childWidget = qobject_cast<const QWidget*>(child))
            lines << describe(childWidget);
    return lines;
}

// A fresh loader is made for each build so no state carries from one build into the other; the
// window has no parent and is deleted after it is described.
QStringList builtByQUiLoader(const QByteArray& form) {
    controls::ControlLoader loader;
    QBuffer buffer;
    buffer.setData(form);
    const std::unique_ptr<QWidget> window(loader.load(&buffer, nullptr));
    return describe(window.get());
}

// loadForm takes the raw bytes together with a loader of the same kind.
QStringList builtByLoadForm(const QByteArray& form) {
    controls::ControlLoader loader;
    const std::unique_ptr<QWidget> window(controls::loadForm(form, loader));
    return describe(window.get());
}

// The fragment is placed inside a top-level QWidget named 窗口 with geometry 5,6 200×100, so it must
// be made of property or widget elements.
QByteArray formOf(const char* inside) {
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0"><class>w</class>
 <widget class="QWidget" name="窗口">
  <property name="geometry"><rect><x>5</x><y>6</y><width>200</width><height>100</height></rect></property>
)") + inside +
           " </widget>\n <resources/>\n <connections/>\n</ui>\n";
}

TEST(FormLoader, BuildsThePlainFormsItselfExactlyAsQUiLoaderDoes) {
    const QString forms = QStringLiteral(CONTROLS_PROGRAM_FORMS_DIR);
    const struct {
        const char* what;
        QByteArray form;
    } cases[] = {
        {"start-up window", readForm(forms + "/startup.ui")},
        {"gallery of every kind", readForm(QStringLiteral(CONTROLS_GALLERY_UI))},
        {"texts with entities, comments and notr, a colour with alpha, a dynamic property",
         formOf(
             R"(  <property name="windowTitle"><string comment="c">a &amp; b &lt;c&gt;</string></property>
  <widget class="Label" name="标签">
   <property name="caption"><string notr="true">  间隔  </string></property>
   <property name="visible"><bool>false</bool></property>
   <property name="shade" stdset="0"><color alpha="40"><red>1</red><green>2</green><blue>3</blue></color></property>
  </widget>
)")},
        {"a control of a class no loader knows is left out",
         formOf(R"(  <widget class="NoSuchClass" name="无"/>
  <widget class="Button" name="按钮"><property name="caption"><string>好</string></property></widget>
)")},
    };
    // Every case must be classed as plain and must give line for line the tree the loader's own
    // load gives.
    for (const auto& [what, form] : cases) {
        EXPECT_TRUE(controls::isPlainForm(form)) << what;
        const QStringList expected = builtByQUiLoader(form);
        // Stops the case if the reference build failed, because two "(none)" results would
        // otherwise pass.
        ASSERT_NE(expected.front(), QStringLiteral("(none)")) << what;
        EXPECT_EQ(builtByLoadForm(form), expected) << what;
    }
}

// Covers layouts, unhandled property kinds, texts with ids, bad enum keys and numbers, tab pages,
// custom widget sections and truncated XML, and requires equal results even when nothing can be
// built.
TEST(FormLoader, LeavesEveryOtherFormToQUiLoader) {
    const struct {
        const char* what;
        QByteArray form;
        bool plain = false;  // of the plain kind, left to QUiLoader only when a value is built
    } cases[] = {
        {"a layout", formOf(R"(  <layout class="QVBoxLayout" name="布局">
   <item><widget class="QPushButton" name="按钮"/></item>
  </layout>
)")},
        {"a property kind of its own",
         formOf(
             R"(  <property name="minimumSize"><size><width>9</width><height>9</height></size></property>
)")},
        {"a text translated by id",
         formOf(R"(  <property name="windowTitle"><string id="t1">题</string></property>
)")},
        {"an enum key the property does not have",
         formOf(R"(  <property name="focusPolicy"><enum>Qt::NoSuchFocus</enum></property>
)"),
         true},
        {"a number that is no number",
         formOf(R"(  <property name="x" stdset="0"><number>1e3</number></property>
)")},
        {"pages of a tab widget", formOf(R"(  <widget class="QTabWidget" name="页">
   <widget class="QWidget" name="甲"/>
   <widget class="QWidget" name="乙"/>
  </widget>
)"),
         true},
        {"a custom widget section",
         QByteArray(R"(<ui version="4.0"><widget class="QWidget" name="w"/>
<customwidgets><customwidget><class>Button</class><extends>QPushButton</extends></customwidget></customwidgets></ui>)")},
        {"no form at all", QByteArray("<ui version=\"4.0\"><widget class=\"QWidget\" name=\"w\">")},
    };
    // isPlainForm must match the plain flag, and the tree must match whichever way the form is
    // classed.
    for (const auto& [what, form, plain] : cases) {
        EXPECT_EQ(controls::isPlainForm(form), plain) << what;
        EXPECT_EQ(builtByLoadForm(form), builtByQUiLoader(form)) << what;
    }
}

}  // namespace
