#include "controls/outer_geometry_keeper.h"

#include <QEvent>
#include <QWidget>

namespace controls {

QMargins frameMarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

OuterGeometryKeeper::OuterGeometryKeeper(QWidget& window, QSize outerSize, bool fixedSize,
                                         std::optional<QPoint> place)
    : QObject(&window),
      window_(window),
      outerSize_(outerSize),
      fixedSize_(fixedSize),
      place_(place) {
    apply(frameMarginsOf(window_));
    window_.installEventFilter(this);
}

bool OuterGeometryKeeper::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == &window_) apply(frameMarginsOf(window_));
            break;
        default:
            break;
    }
    return false;
}

void OuterGeometryKeeper::apply(QMargins frame) {
    if (appliedFrame_ == frame) return;
    appliedFrame_ = frame;
    const QSize client = outerSize_.shrunkBy(frame);
    if (fixedSize_) {
        window_.setFixedSize(client);
    } else {
        window_.resize(client);
    }
    if (place_) window_.move(*place_);  // a window's position is that of its frame
}

}  // namespace controls
