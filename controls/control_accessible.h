// ControlAccessible: what assistive technology sees of a label or a box that paints itself: its
// role, the text it shows (its name when it has no accessible name of its own; its value and, for
// a static text, its text interface), and whether its children are read on their own.
#pragma once

#include <QAccessibleWidget>
#include <functional>

namespace controls {

class ControlAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    using ShownText = std::function<QString()>;
    using ReadsAsOneText = std::function<bool()>;

    ControlAccessible(QWidget* widget, QAccessible::Role role, ShownText shownText = {});
    // A control that, while readsAsOneText() holds, is one static text of shownText() and hides
    // its children, which are parts of that text; otherwise it has the role given.
    ControlAccessible(QWidget* widget, QAccessible::Role role, ShownText shownText,
                      ReadsAsOneText readsAsOneText);

    QAccessible::Role role() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The shown text, read-only, without a caret or selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    QString shown() const { return m_shownText ? m_shownText() : QString(); }
    bool oneText() const { return m_readsAsOneText && m_readsAsOneText(); }

    ShownText m_shownText;
    ReadsAsOneText m_readsAsOneText;
};

}  // namespace controls
