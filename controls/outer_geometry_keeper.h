// Keeps a top-level window at its outer size (frame and title bar included) and puts it at its
// outer position. The frame is only known once the window manager has framed the window, so the
// client size and the position are set again whenever the frame margins change.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace controls {

class OuterGeometryKeeper : public QObject {
    Q_OBJECT
  public:
    // place: the outer top-left corner, none to leave the position alone.
    OuterGeometryKeeper(QWidget& window, QSize outerSize, bool fixedSize,
                        std::optional<QPoint> place);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void apply(QMargins frame);

    QWidget& m_window;
    QSize m_outerSize;
    bool m_fixedSize;
    std::optional<QPoint> m_place;
    std::optional<QMargins> m_appliedFrame;
};

QMargins frameMarginsOf(const QWidget& window);

}  // namespace controls
