/*
 * Turns picture bytes into what is drawn. A GIF plays as a QMovie when it can. Other pictures are
 * decoded whole through a cache, or, beyond the decode budget, only the corner the client area
 * shows. A PNG is then composited over the background through a second cache.
 */
#include "controls/picture_box.h"

#include <QBuffer>
#include <QMovie>
#include <QPainter>

#include "controls/control_accessibility.h"
#include "controls/control_look.h"
#include "pictures/picture_budget.h"
#include "pictures/picture_decoder.h"

namespace controls {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    installControlAccessibility();
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const runtime::ByteSet& bytes) {
    if (bytes == m_bytes) return;  // the picture shown already (an animation plays on)
    clearPicture();
    m_bytes = bytes;
    m_format = pictures::sniffPictureFormat(bytes);
    if (m_format == pictures::PictureFormat::Gif) {
        // Beyond the budget it shows nothing, as a still decoded from it would.
        if (!pictures::withinDecodeBudget(bytes, m_format) || startMovie()) return;
    }
    const QImage whole = decodedWhole();
    // A whole decode that failed on a picture beyond the budget falls back to the shown corner;
    // any other null image is shown as nothing.
    if (whole.isNull() && !pictures::withinDecodeBudget(bytes, m_format))
        decodeShownCorner();
    else
        showStill(whole);
}

QImage PictureBox::decodedWhole() {
    // The key only points into m_bytes; the insert below copies it, since the cache outlives the
    // current bytes.
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(m_bytes.data()),
                                                   qsizetype(m_bytes.size()));
    if (const QImage* kept = m_decodedCache.object(key)) return *kept;
    const QImage image = pictures::decodePicture(m_bytes, m_format);
    const qsizetype costKb = (image.sizeInBytes() + key.size()) / 1024;
    // Only images up to the cache's whole budget are offered to it.
    if (costKb <= kCachedKb)
        m_decodedCache.insert(QByteArray(key.constData(), key.size()), new QImage(image), costKb);
    return image;
}

void PictureBox::decodeShownCorner() {
    m_corner = contentsRect().size();
    showStill(pictures::decodePictureCorner(m_bytes, m_format, *m_corner));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QSize shown = contentsRect().size();
    // Only a client area larger than the corner in either direction decodes again: a 200x100
    // corner resized to 250x80 decodes a new 250x80 corner, while shrinking keeps the old one.
    if (m_corner && m_corner->expandedTo(shown) != *m_corner) decodeShownCorner();
}

void PictureBox::clearPicture() {
    // The movie goes before the buffer it reads from.
    m_movie.reset();
    m_movieData.reset();
    m_decoded = QImage();
    m_corner.reset();
    m_shown = QImage();
    update();
}

void PictureBox::showStill(const QImage& image) {
    m_decoded = image;
    recompose();
}

void PictureBox::recompose() {
    // Only PNG is composed over the background; other formats are shown as decoded.
    if (m_format != pictures::PictureFormat::Png || m_decoded.isNull()) {
        m_shown = m_decoded;
    } else {
        const QColor background = effectiveColor(m_background);
        const std::pair key(m_decoded.cacheKey(), background.rgba());
        if (const QImage* kept = m_composedCache.object(key)) {
            m_shown = *kept;
        } else {
            m_shown = pictures::compositeOverBackground(m_decoded, background);
            m_composedCache.insert(key, new QImage(m_shown), m_shown.sizeInBytes() / 1024);
        }
    }
    update();
}

bool PictureBox::startMovie() {
    m_movieData = std::make_unique<QBuffer>();
    m_movieData->setData(reinterpret_cast<const char*>(m_bytes.data()), qsizetype(m_bytes.size()));
    m_movieData->open(QIODevice::ReadOnly);
    m_movie = std::make_unique<QMovie>(m_movieData.get(), QByteArray("gif"));
    m_movie->setCacheMode(QMovie::CacheNone);
    connect(m_movie.get(), &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    if (m_movie->isValid()) m_movie->start();
    // An invalid GIF, or one whose first frame did not come out, leaves no movie, and setPicture
    // decodes a still instead.
    if (m_movie->currentImage().isNull()) {
        m_movie.reset();
        m_movieData.reset();
        return false;
    }
    return true;
}

void PictureBox::setBackgroundColor(const QColor& color) {
    m_background = color;
    // A new colour composes the PNG again, or finds it in the cache.
    recompose();
}

bool PictureBox::hasPicture() const {
    return !shownImage().isNull();
}

QImage PictureBox::shownImage() const {
    return m_movie ? m_movie->currentImage() : m_shown;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect client = contentsRect();
        painter.fillRect(client, effectiveColor(m_background));
        painter.setClipRect(client);
        const QImage image = shownImage();
        if (!image.isNull()) painter.drawImage(client.topLeft(), image);
    }
    QFrame::paintEvent(event);
}

}  // namespace controls
