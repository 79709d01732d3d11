// PictureBox: shows a picture given as bytes at its natural size from the top left corner of its
// client area, cut off at the edges, over its background colour. PNG pictures are composited
// over the background first; GIFs with several frames play. Of a picture beyond the decode budget
// whose reader can decode a part alone (a phone photo as a JPEG), the corner that the client
// area shows is decoded.
#pragma once

#include <QByteArray>
#include <QCache>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <memory>
#include <optional>
#include <utility>

#include "pictures/picture_format.h"
#include "runtime/text.h"

class QBuffer;
class QMovie;

namespace controls {

class PictureBox : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

  public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    const runtime::ByteSet& picture() const { return m_bytes; }
    void setPicture(const runtime::ByteSet& bytes);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    bool hasPicture() const;
    bool isAnimated() const { return m_movie != nullptr; }
    // The image as it is drawn now (the current frame of an animation).
    QImage shownImage() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void clearPicture();
    void showStill(const QImage& image);
    void decodeShownCorner();
    bool startMovie();
    void recompose();
    QImage decodedWhole();

    // Browsing a preset's rows back and forth shows the same few case pictures again and again:
    // each is decoded once and kept by its bytes, and a picture with transparent parts composed
    // over the background once for each colour (by the picture's cacheKey() and the colour).
    // The cost is the image's size in kilobytes.
    static constexpr int kCachedKb = 8 * 1024;
    QCache<QByteArray, QImage> m_decodedCache{kCachedKb};
    QCache<std::pair<qint64, QRgb>, QImage> m_composedCache{kCachedKb};

    runtime::ByteSet m_bytes;
    pictures::PictureFormat m_format = pictures::PictureFormat::None;
    QImage m_decoded;
    // When m_decoded is only the corner of a larger picture: the corner's size.
    std::optional<QSize> m_corner;
    QImage m_shown;
    QColor m_background;
    std::unique_ptr<QBuffer> m_movieData;
    std::unique_ptr<QMovie> m_movie;
};

}  // namespace controls
