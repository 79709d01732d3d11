/*
 * Filters key presses of the whole application and closes one window on a plain Esc aimed at that
 * window or any widget inside it.
 */
#include "windows/escape_closer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace windows {

EscapeCloser::EscapeCloser(QWidget& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
}

EscapeCloser::~EscapeCloser() {
    qApp->removeEventFilter(this);
}

bool EscapeCloser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    constexpr auto chordKeys = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    auto* target = qobject_cast<QWidget*>(watched);
    // Returning true swallows only an Esc that closed the window, so every other key reaches its
    // target.
    if (key->key() != Qt::Key_Escape || (key->modifiers() & chordKeys) || !target ||
        target->window() != &window_)
        return false;
    window_.close();
    return true;
}

}  // namespace windows
