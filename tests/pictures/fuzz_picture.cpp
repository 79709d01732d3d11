// libFuzzer target: the picture box's way from bytes to pixels without the widget. The format is
// sniffed from the first bytes and the picture decoded (Qt's readers, our PCX reader); a PNG is
// composited over the background and a GIF within the decode budget is read frame by frame as
// the animation reads it. A picture that decodes is within the pixel budget. Run it with a
// per-allocation and an RSS limit (scripts/fuzz) so that a picture beyond the budget is a finding.
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>

#include "pictures/picture_budget.h"
#include "pictures/picture_decoder.h"

namespace {

constexpr int kMostFrames = 64;

void check(bool condition) {
    if (!condition) std::abort();
}

void readEveryFrame(const runtime::ByteSet& bytes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    reader.setAutoDetectImageFormat(false);
    for (int frame = 0; frame < kMostFrames && reader.canRead(); ++frame) {
        const QImage image = reader.read();
        if (image.isNull()) break;
        check(pictures::withinPixelBudget(image.width(), image.height()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt finds its image reader plugins through the application object.
    static QCoreApplication application(*argc, *argv);
    // The readers complain about every damaged input; that is expected here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const runtime::ByteSet bytes(data, data + size);
    const pictures::PictureFormat format = pictures::sniffPictureFormat(bytes);
    const QImage image = pictures::decodePicture(bytes, format);
    check(format != pictures::PictureFormat::None || image.isNull());
    check(image.isNull() || pictures::withinPixelBudget(image.width(), image.height()));
    if (format == pictures::PictureFormat::Png && !image.isNull()) {
        const QImage shown = pictures::compositeOverBackground(image, QColor(227, 227, 227));
        check(shown.size() == image.size() && !shown.hasAlphaChannel());
    }
    if (format == pictures::PictureFormat::Gif && pictures::withinDecodeBudget(bytes, format))
        readEveryFrame(bytes);
    // Beyond the budget, the corner the picture box shows, where the reader decodes it alone.
    if (image.isNull() && !pictures::withinDecodeBudget(bytes, format)) {
        const QImage corner = pictures::decodePictureCorner(bytes, format, QSize(195, 195));
        check(corner.isNull() || (corner.width() <= 195 && corner.height() <= 195));
    }
    return 0;
}
