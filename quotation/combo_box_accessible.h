// What assistive technology sees of a ComboBox and of the list it drops down. The combo box's one
// child is its own DropDownList (not QComboBox's unused popup), so the list reports whether it is
// showing, and its entries report the place and size at which it shows them.
#pragma once

#include <QAccessibleWidget>

namespace quotation {

class ComboBox;
class DropDownList;

class ComboBoxAccessible : public QAccessibleWidget {
  public:
    explicit ComboBoxAccessible(ComboBox* comboBox);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

  private:
    ComboBox* comboBox() const;
};

// The list's popup: a child of its combo box, holding the list view with the entries.
class DropDownListAccessible : public QAccessibleWidget {
  public:
    explicit DropDownListAccessible(DropDownList* list);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    QString text(QAccessible::Text kind) const override;
};

}  // namespace quotation
