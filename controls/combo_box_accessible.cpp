/*
 * Gives the combo box an accessible interface with one child, its drop-down list. It also gives
 * that list an interface whose parent is the widget it was made under. The box reports its current
 * text as its value, and its open or closed state from isListOpen(). The list borrows the box's
 * name and description.
 */
#include "controls/combo_box_accessible.h"

#include "controls/combo_box.h"
#include "controls/drop_down_list.h"

namespace controls {

ComboBoxAccessible::ComboBoxAccessible(ComboBox* comboBox)
    : QAccessibleWidget(comboBox, QAccessible::ComboBox) {}

ComboBox* ComboBoxAccessible::comboBox() const {
    return static_cast<ComboBox*>(widget());
}

int ComboBoxAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const {
    // Asking for the child builds the list through dropDownList() when the box has never been
    // opened, so the single child counted by childCount() always exists.
    return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->dropDownList()) : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && child->object() == comboBox()->dropDownList() ? 0 : -1;
}

QAccessibleInterface* ComboBoxAccessible::childAt(int x, int y) const {
    QAccessibleInterface* list = child(0);
    return list && list->rect().contains(x, y) ? list : nullptr;
}

QString ComboBoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) return comboBox()->currentText();
    return QAccessibleWidget::text(kind);
}

QAccessible::State ComboBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.hasPopup = true;
    // Read from the list's visibility at each query, so it follows opens and closes made by the
    // mouse, keys or the program.
    state.expanded = comboBox()->isListOpen();
    state.collapsed = !state.expanded;
    return state;
}

QStringList ComboBoxAccessible::actionNames() const {
    // Both the show-menu and the press action toggle the list; the widget's own actions follow
    // them.
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

// Opens the list as a click would (closing it when it is open).
void ComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (comboBox()->isListOpen()) {
        comboBox()->hidePopup();
    } else {
        comboBox()->showPopup();
    }
}

DropDownListAccessible::DropDownListAccessible(DropDownList* list)
    : QAccessibleWidget(list, QAccessible::Pane) {}

QAccessibleInterface* DropDownListAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(widget()->parentWidget());
}

// The list of entries, named and described as the combo box (which may have been named after it
// made the list).
QAccessibleInterface* DropDownListAccessible::child(int index) const {
    auto* list = static_cast<DropDownList*>(widget());
    // takeAccessibleTextsFrom only writes a name or description that differs, so repeated child
    // queries leave the view unchanged.
    list->takeAccessibleTextsFrom(*list->parentWidget());
    return QAccessibleWidget::child(index);
}

// Named and described as the combo box that drops it down.
QString DropDownListAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name || kind == QAccessible::Description) {
        // Without a parent interface, the list falls back to its own widget texts.
        if (QAccessibleInterface* owner = parent()) return owner->text(kind);
    }
    return QAccessibleWidget::text(kind);
}

}  // namespace controls
