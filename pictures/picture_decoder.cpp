/*
 * Decodes picture bytes into a QImage: the sniffed or given format picks either the PCX reader or
 * a Qt reader bound to that format. Every format Qt reads must pass the decode budget before any
 * reader is made. A picture beyond the budget can still yield its top-left corner through
 * decodePictureCorner. compositeOverBackground flattens a decoded image onto a colour and leaves
 * an opaque RGB32 image.
 */
#include "pictures/picture_decoder.h"

#include "pictures/pcx_decoder.h"
#include "pictures/picture_budget.h"

namespace pictures {

const char* qtFormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bmp:
            return "bmp";
        case PictureFormat::Jpeg:
            return "jpeg";
        case PictureFormat::Png:
            return "png";
        case PictureFormat::Icon:
            return "ico";
        case PictureFormat::Cursor:
            return "cur";
        case PictureFormat::Gif:
            return "gif";
        case PictureFormat::None:
        case PictureFormat::Pcx:
            break;
    }
    return "";
}

// The members are built in the order they are declared, each from the one before, and the buffer
// is opened read-only before any read.
QtPictureReader::QtPictureReader(const runtime::ByteSet& bytes, PictureFormat format)
    : m_data(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                     qsizetype(bytes.size()))),
      m_buffer(&m_data),
      m_reader(&m_buffer, qtFormatName(format)) {
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setAutoDetectImageFormat(false);
}

QImage decodePicture(const runtime::ByteSet& bytes) {
    return decodePicture(bytes, sniffPictureFormat(bytes));
}

QImage decodePicture(const runtime::ByteSet& bytes, PictureFormat format) {
    switch (format) {
        case PictureFormat::None:
            return {};
        case PictureFormat::Pcx:
            return decodePcx(bytes.data(), bytes.size());
        default:
            // The reader is a temporary that lives until read() returns, so the bytes it wraps
            // need only outlive this call.
            return withinDecodeBudget(bytes, format) ? QtPictureReader(bytes, format)->read()
                                                     : QImage();
    }
}

QImage decodePictureCorner(const runtime::ByteSet& bytes, PictureFormat format, QSize corner) {
    if (!cornerWithinDecodeBudget(bytes, format, corner)) return {};
    QtPictureReader reader(bytes, format);
    // The size comes from the header. Bounding the clip by it keeps the corner inside the picture:
    // an 800 by 600 corner of a 5000 by 400 picture clips to 800 by 400.
    const QSize size = reader->size();
    reader->setClipRect(QRect(QPoint(0, 0), corner.boundedTo(size)));
    return reader->read();
}

namespace {

int blend(int alpha, int own, int background) {
    const double weight = alpha / 255.0;
    const int value = int(weight * own + (1.0 - weight) * background);
    return qBound(0, value, 255);
}

}  // namespace

QImage compositeOverBackground(const QImage& image, const QColor& background) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb bg = background.rgb();
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            // Fully opaque pixels keep their colour; qRgb writes alpha 255 into every other pixel.
            if (a == 255) continue;
            line[x] = qRgb(blend(a, qRed(p), qRed(bg)), blend(a, qGreen(p), qGreen(bg)),
                           blend(a, qBlue(p), qBlue(bg)));
        }
    }
    // Every pixel is opaque now: the same bits are an RGB32 image, without a second copy.
    result.reinterpretAsFormat(QImage::Format_RGB32);
    return result;
}

}  // namespace pictures
