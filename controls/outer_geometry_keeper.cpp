/*
 * Derives the client size from a wanted outer size and the window's current frame margins. An
 * event filter applies size and position again each time those margins turn out different.
 */
#include "controls/outer_geometry_keeper.h"

#include <QEvent>
#include <QWidget>

namespace controls {

QMargins frameMarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // right() and bottom() are both inclusive, so the differences are the margins: frame (100,100)
    // 808x630 around client (104,130) 800x596 gives 4, 30, 4, 4.
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

OuterGeometryKeeper::OuterGeometryKeeper(QWidget& window, QSize outerSize, bool fixedSize,
                                         std::optional<QPoint> place)
    : QObject(&window),
      m_window(window),
      m_outerSize(outerSize),
      m_fixedSize(fixedSize),
      m_place(place) {
    apply(frameMarginsOf(m_window));
    m_window.installEventFilter(this);
}

bool OuterGeometryKeeper::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == &m_window) apply(frameMarginsOf(m_window));
            break;
        default:
            break;
    }
    return false;
}

void OuterGeometryKeeper::apply(QMargins frame) {
    // This also keeps the resize and move done below from applying again endlessly. Outer 800x600
    // with margins 4, 30, 4, 4 gives a 792x566 client.
    if (m_appliedFrame == frame) return;
    m_appliedFrame = frame;
    const QSize client = m_outerSize.shrunkBy(frame);
    if (m_fixedSize) {
        m_window.setFixedSize(client);
    } else {
        m_window.resize(client);
    }
    if (m_place) m_window.move(*m_place);  // a window's position is that of its frame
}

}  // namespace controls
