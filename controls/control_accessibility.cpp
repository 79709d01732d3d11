/*
 * Maps each control class to its accessible interface through one factory that Qt's accessibility
 * asks about objects. Labels and picture boxes get a ControlAccessible with a fixed role. A shape
 * box gets a Pane that can turn into one static text built from its labels' captions. The combo
 * box and its list get interfaces of their own.
 */
#include "controls/control_accessibility.h"

#include <QAccessible>
#include <algorithm>

#include "controls/combo_box.h"
#include "controls/combo_box_accessible.h"
#include "controls/control_accessible.h"
#include "controls/drop_down_list.h"
#include "controls/label.h"
#include "controls/picture_box.h"
#include "controls/shape_box.h"
#include "controls/transparent_label.h"

namespace controls {

namespace {

template <typename Kind>
Kind* exactly(const QString& key, QObject* object) {
    // The key must name this exact class, so a subclass of one of these controls gets nothing from
    // this factory.
    if (key != QLatin1String(Kind::staticMetaObject.className())) return nullptr;
    return qobject_cast<Kind*>(object);
}

// The captions of the box's transparent labels from left to right, as one text.
QString captionsLeftToRight(const ShapeBox& box) {
    QList<TransparentLabel*> labels =
        box.findChildren<TransparentLabel*>(Qt::FindDirectChildrenOnly);
    // The stable sort keeps labels that share an x in the order findChildren returned them.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    QString text;
    for (const TransparentLabel* label : labels) text += label->caption();
    return text;
}

}  // namespace

QAccessibleInterface* controlAccessibleFactory(const QString& key, QObject* object) {
    if (auto* label = exactly<TransparentLabel>(key, object))
        return new ControlAccessible(label, QAccessible::StaticText,
                                     [label] { return label->caption(); });
    if (auto* label = exactly<Label>(key, object))
        return new ControlAccessible(label, QAccessible::StaticText,
                                     [label] { return label->text(); });
    if (auto* box = exactly<ShapeBox>(key, object))
        return new ControlAccessible(
            box, QAccessible::Pane, [box] { return captionsLeftToRight(*box); },
            [box] { return box->readsAsOneText(); });
    if (auto* comboBox = exactly<ComboBox>(key, object)) return new ComboBoxAccessible(comboBox);
    if (auto* list = exactly<DropDownList>(key, object)) return new DropDownListAccessible(list);
    if (auto* picture = exactly<PictureBox>(key, object))
        return new ControlAccessible(picture, QAccessible::Graphic);
    return nullptr;
}

void installControlAccessibility() {
    // The static's initializer runs once, so every control constructor can call this without
    // installing the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(&controlAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace controls
