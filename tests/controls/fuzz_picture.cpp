// libFuzzer target: the picture box's way from bytes to pixels without the widget. The format is
// sniffed from the first bytes and the picture decoded (Qt's readers, our PCX reader); a PNG is
// composited over the background and a GIF is read frame by frame as the animation reads it.
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>

#include "controls/picture_decoder.h"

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
        if (reader.read().isNull()) break;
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
    const controls::PictureFormat format = controls::sniffPictureFormat(bytes);
    const QImage image = controls::decodePicture(bytes, format);
    check(format != controls::PictureFormat::None || image.isNull());
    if (format == controls::PictureFormat::Png && !image.isNull()) {
        const QImage shown = controls::compositeOverBackground(image, QColor(227, 227, 227));
        check(shown.size() == image.size() && !shown.hasAlphaChannel());
    }
    if (format == controls::PictureFormat::Gif) readEveryFrame(bytes);
    return 0;
}
