#include "controls/control_accessible.h"

#include <QAbstractButton>

namespace controls {

ControlAccessible::ControlAccessible(QWidget* widget, QAccessible::Role role, ShownText shownText)
    : QAccessibleWidget(widget, role), m_shownText(std::move(shownText)) {}

QString ControlAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && m_shownText)
        return m_shownText();
    return QAccessibleWidget::text(kind);
}

QAccessible::State ControlAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
        state.pressed = button->isDown();
    return state;
}

QStringList ControlAccessible::actionNames() const {
    if (qobject_cast<const QAbstractButton*>(widget()))
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    return QAccessibleWidget::actionNames();
}

void ControlAccessible::doAction(const QString& actionName) {
    auto* button = qobject_cast<QAbstractButton*>(widget());
    if (button && actionName == pressAction() && button->isEnabled()) {
        button->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace controls
