/*
 * Wraps a widget for assistive technology, taking its shown text and its one-text test as
 * callbacks that run on each query. While the test holds, the widget is a read-only static text
 * with no children; otherwise it keeps the role it was built with. As static text it also answers
 * the text interface over the shown text, with no caret, selection or character geometry.
 */
#include "controls/control_accessible.h"

#include <QWidget>

namespace controls {

ControlAccessible::ControlAccessible(QWidget* widget, QAccessible::Role role, ShownText shownText)
    : QAccessibleWidget(widget, role), m_shownText(std::move(shownText)) {}

ControlAccessible::ControlAccessible(QWidget* widget, QAccessible::Role role, ShownText shownText,
                                     ReadsAsOneText readsAsOneText)
    : QAccessibleWidget(widget, role),
      m_shownText(std::move(shownText)),
      m_readsAsOneText(std::move(readsAsOneText)) {}

QAccessible::Role ControlAccessible::role() const {
    // Checked at each call, so a shape box switches between Pane and StaticText as
    // readsAsOneText() changes.
    return oneText() ? QAccessible::StaticText : QAccessibleWidget::role();
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The text interface is offered only while the control is static text and has a shown-text
    // callback.
    if (type == QAccessible::TextInterface && m_shownText && role() == QAccessible::StaticText)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ControlAccessible::text(QAccessible::Text kind) const {
    // With a one-text test, the shown text counts only while that test holds; without one, it
    // always counts.
    if (m_shownText && (!m_readsAsOneText || oneText())) {
        // A name given by the form wins; the shown text becomes the name only when none was set.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return shown();
        if (kind == QAccessible::Value) return shown();
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State ControlAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (role() == QAccessible::StaticText) state.readOnly = true;
    return state;
}

int ControlAccessible::childCount() const {
    return oneText() ? 0 : QAccessibleWidget::childCount();
}

QAccessibleInterface* ControlAccessible::child(int index) const {
    return oneText() ? nullptr : QAccessibleWidget::child(index);
}

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return oneText() ? -1 : QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* ControlAccessible::childAt(int x, int y) const {
    return oneText() ? nullptr : QAccessibleWidget::childAt(x, y);
}

void ControlAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

int ControlAccessible::selectionCount() const {
    return 0;
}

void ControlAccessible::addSelection(int, int) {}

void ControlAccessible::removeSelection(int) {}

void ControlAccessible::setSelection(int, int, int) {}

int ControlAccessible::cursorPosition() const {
    return 0;
}

void ControlAccessible::setCursorPosition(int) {}

QString ControlAccessible::text(int startOffset, int endOffset) const {
    const QString whole = shown();
    // A negative end or one past the text means the end of the text, and the start is clamped into
    // 0..end. For example, text(-3, 9) on "abc" becomes text(0, 3) and gives "abc".
    if (endOffset < 0 || endOffset > whole.size()) endOffset = int(whole.size());
    startOffset = qBound(0, startOffset, endOffset);
    return whole.mid(startOffset, endOffset - startOffset);
}

int ControlAccessible::characterCount() const {
    return int(shown().size());
}

QRect ControlAccessible::characterRect(int) const {
    return {};
}

int ControlAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

void ControlAccessible::scrollToSubstring(int, int) {}

// Reports one run covering the whole text, with no attributes.
QString ControlAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace controls
