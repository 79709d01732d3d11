// Turning picture bytes into an image, without any widget: Qt's image readers for BMP, JPEG,
// PNG, icons, cursors and GIF (first frame), our own reader for PCX.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>

#include "pictures/picture_format.h"
#include "runtime/text.h"

namespace pictures {

// A null image when the bytes are no picture, fail to decode or would cost more than the decode
// budget (picture_budget.h).
QImage decodePicture(const runtime::ByteSet& bytes);
QImage decodePicture(const runtime::ByteSet& bytes, PictureFormat format);

// The top-left corner of this size of a picture beyond the decode budget, where its reader can
// decode the corner alone within the budget (cornerWithinDecodeBudget); a null image otherwise.
QImage decodePictureCorner(const runtime::ByteSet& bytes, PictureFormat format, QSize corner);

// The Qt image format name for a recognised format ("png", "gif", ...); empty for None and PCX.
const char* qtFormatName(PictureFormat format);

// Qt's reader of the format (no guessing) over the bytes, which it does not copy: they must
// outlive it.
class QtPictureReader {
  public:
    QtPictureReader(const runtime::ByteSet& bytes, PictureFormat format);
    QImageReader* operator->() { return &m_reader; }

  private:
    QByteArray m_data;
    QBuffer m_buffer;
    QImageReader m_reader;
};

// Every pixel whose alpha is below 255 becomes, in each of blue, green and red,
// alpha / 255 * its own value + (1 - alpha / 255) * the background's value, truncated toward zero
// and kept within 0 to 255; opaque pixels stay as they are. The result is opaque.
QImage compositeOverBackground(const QImage& image, const QColor& background);

}  // namespace pictures
