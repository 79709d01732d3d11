// KeptDrawing: a control's own drawing kept as a picture for each of its last few looks, so that
// painting it again in a look it has had copies the picture instead of drawing it anew.
//
// A look is kept once it has been painted twice: a control painted once and never again (most
// are, at start-up) holds no picture. A control whose painting is a function of its own (`draw`)
// is drawn into the picture right there; any other is painted as usual and drawn to be kept once
// the painting is over, through its own painting (QWidget::render), since a widget cannot be
// rendered while it paints. Either way the picture is the pixels the widget paints. Only an opaque
// widget can be kept, one that paints every pixel of its rectangle; the look must hold everything
// its painting depends on.
#pragma once

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace controls {

template <typename Look>
class KeptDrawing {
  public:
    // `lookNow`: what the widget looks like now, none while it cannot be kept (not opaque).
    // `most`: the looks kept at once; the set is begun afresh when a new look finds it full.
    // `draw`: the widget's whole painting onto a painter set up as for the widget, if it has one.
    KeptDrawing(QWidget* widget, std::size_t most, std::function<std::optional<Look>()> lookNow,
                std::function<void(QPainter&)> draw = {})
        : m_widget(widget), m_most(most), m_lookNow(std::move(lookNow)), m_draw(std::move(draw)) {}

    // Paints the event's piece from the picture of the widget's look and says so; false when
    // the widget is to paint itself: while it is drawn to be kept, while it cannot be kept, or
    // in a look not yet kept. A look painted the second time is drawn to be kept: at once by
    // `draw`, or else once the painting is over.
    bool paint(const QPaintEvent& event) {
        if (m_drawing) return false;
        const std::optional<Look> look = m_lookNow();
        if (!look) return false;
        for (Kept& kept : m_kept) {
            if (!(kept.look == *look)) continue;
            if (kept.picture.isNull()) {
                if (!m_draw) {
                    keepLater();
                    return false;
                }
                kept.picture = drawn();
            }
            const QRect piece = event.rect();
            const qreal ratio = kept.picture.devicePixelRatio();
            QPainter painter(m_widget);
            painter.drawPixmap(
                piece.topLeft(), kept.picture,
                QRectF(QPointF(piece.topLeft()) * ratio, QSizeF(piece.size()) * ratio));
            return true;
        }
        remember({*look, QPixmap()});
        return false;
    }

  private:
    struct Kept {
        Look look;
        QPixmap picture;  // none for a look painted once
    };

    void remember(Kept kept) {
        if (m_kept.size() >= m_most) m_kept.clear();
        m_kept.push_back(std::move(kept));
    }

    void keepLater() {
        if (m_queued) return;
        m_queued = true;
        QMetaObject::invokeMethod(
            m_widget, [this] { keep(); }, Qt::QueuedConnection);
    }

    // A picture the widget's size, at the widget's pixel ratio.
    QPixmap blankPicture() const {
        const qreal ratio = m_widget->devicePixelRatioF();
        QPixmap picture(m_widget->size() * ratio);
        picture.setDevicePixelRatio(ratio);
        return picture;
    }

    QPixmap drawn() const {
        QPixmap picture = blankPicture();
        QPainter painter(&picture);
        painter.setFont(m_widget->font());
        painter.setPen(m_widget->palette().color(m_widget->foregroundRole()));
        painter.setBackground(m_widget->palette().brush(m_widget->backgroundRole()));
        painter.setLayoutDirection(m_widget->layoutDirection());
        m_draw(painter);
        return picture;
    }

    // The look is asked again: the widget may have changed since it painted.
    void keep() {
        m_queued = false;
        const std::optional<Look> look = m_lookNow();
        if (!look) return;
        auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                 [&](const Kept& k) { return k.look == *look; });
        if (kept != m_kept.end() && !kept->picture.isNull()) return;
        QPixmap picture = blankPicture();
        m_drawing = true;
        m_widget->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        m_drawing = false;
        if (kept != m_kept.end())
            kept->picture = std::move(picture);
        else
            remember({*look, std::move(picture)});
    }

    QWidget* m_widget;
    std::size_t m_most;
    std::function<std::optional<Look>()> m_lookNow;
    std::function<void(QPainter&)> m_draw;
    std::vector<Kept> m_kept;
    bool m_drawing = false;
    bool m_queued = false;
};

}  // namespace controls
