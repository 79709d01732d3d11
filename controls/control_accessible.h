// ControlAccessible: what assistive technology sees of a control that paints itself: its role and
// the text it shows as its name; a button role can be pressed.
#pragma once

#include <QAccessibleWidget>
#include <functional>

namespace controls {

class ControlAccessible : public QAccessibleWidget {
  public:
    using ShownText = std::function<QString()>;

    ControlAccessible(QWidget* widget, QAccessible::Role role, ShownText shownText = {});

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

  private:
    ShownText m_shownText;
};

}  // namespace controls
