#include "controls/control_accessibility.h"

#include <QAccessible>

#include "controls/control_accessible.h"
#include "controls/picture_box.h"
#include "controls/shape_box.h"
#include "controls/super_button.h"
#include "controls/transparent_label.h"

namespace controls {

namespace {

template <typename Kind>
Kind* exactly(const QString& key, QObject* object) {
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
    static const bool installed = [] {
        QAccessible::installFactory(&controlAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace controls
