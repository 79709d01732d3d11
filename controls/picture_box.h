// PictureBox: shows a picture given as bytes at its natural size from the top left corner of its
// client area, cut off at the edges, over its background colour. PNG pictures are composited
// over the background first; GIFs with several frames play. Of a picture beyond the decode budget
// whose reader can decode a part alone (a phone photo as a JPEG), the corner that the client
// area shows is decoded.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <memory>
#include <optional>

#include "controls/picture_format.h"
#include "controls/recent_pictures.h"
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
    void setBackgroundColor(const QColor& colour);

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

    RecentPictures m_recent;
    runtime::ByteSet m_bytes;
    PictureFormat m_format = PictureFormat::None;
    QImage m_decoded;
    // When m_decoded is only the corner of a larger picture: the corner's size.
    std::optional<QSize> m_corner;
    QImage m_shown;
    QColor m_background;
    std::unique_ptr<QBuffer> m_movieData;
    std::unique_ptr<QMovie> m_movie;
};

}  // namespace controls
