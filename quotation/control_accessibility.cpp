/*
 * Gives Qt's accessibility one factory for the custom-painted controls. It maps each control to a
 * ControlAccessible with its role, and for buttons and labels adds a function that gives the
 * current text.
 */
#include "quotation/control_accessibility.h"

#include <QAccessible>

#include "quotation/control_accessible.h"
#include "quotation/picture_box.h"
#include "quotation/shape_box.h"
#include "quotation/super_button.h"
#include "quotation/transparent_label.h"

namespace quotation {

namespace {

template <typename Kind>
Kind* exactly(const QString& key, QObject* object) {
    // Matching the key first skips the cast for every other class name Qt asks about.
    if (key != QLatin1String(Kind::staticMetaObject.className())) return nullptr;
    return qobject_cast<Kind*>(object);
}

}  // namespace

QAccessibleInterface* controlAccessibleFactory(const QString& key, QObject* object) {
    if (auto* button = exactly<SuperButton>(key, object))
        return new ControlAccessible(button, QAccessible::Button,
                                     [button] { return button->text(); });
    if (auto* label = exactly<TransparentLabel>(key, object))
        return new ControlAccessible(label, QAccessible::StaticText,
                                     [label] { return label->captionString(); });
    if (auto* box = exactly<ShapeBox>(key, object))
        return new ControlAccessible(box, QAccessible::Pane);
    if (auto* picture = exactly<PictureBox>(key, object))
        return new ControlAccessible(picture, QAccessible::Graphic);
    return nullptr;
}

void installControlAccessibility() {
    // A function-local static runs the lambda once, however many controls call this, so the
    // factory is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&controlAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace quotation
