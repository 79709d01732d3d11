/*
 * Builds the bytes of the hostile case pictures for the fault tests. It hand-writes a top-down
 * 32-bit BMP, builds a many-frame GIF through the fixture encoder, and streams a PNG through zlib
 * whose IDAT inflates far beyond its own size. It also cuts Qt and fixture encodings of one
 * gradient short. hostilePictures gathers them all once into a function-local static, so every
 * caller shares one list and the large pictures are built only once per process.
 */
#include "tests/faults/hostile_pictures.h"

#include <zlib.h>

#include <QImage>

#include "picture_fixtures.h"

namespace faults {
namespace {

using runtime::ByteSet;

// Writes the low byte first. For example, value 54 with 4 bytes gives 36 00 00 00; shifting by 8 *
// i picks byte i.
void putLittleEndian(ByteSet& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Pixel (x, y) is (x mod 256, y mod 256, (x + y) mod 256); for example (300, 10) gives (44, 10,
// 54).
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    // The writers store the resolution, which otherwise follows the screen of a GUI application:
    // the same bytes in every process.
    image.setDotsPerMeterX(2835);
    // 2835 dots per metre is the same resolution the BMP header below writes.
    image.setDotsPerMeterY(2835);
    return image;
}

ByteSet cutTo60Percent(const ByteSet& bytes) {
    // Integer arithmetic rounds down: 1000 bytes keep 600, and 9 bytes keep 5.
    return ByteSet(bytes.begin(), bytes.begin() + long(bytes.size() * 6 / 10));
}

}  // namespace

ByteSet twentyMegabyteBmp() {
    // 2560 * 2048 * 4 = 20 971 520 pixel bytes, so the file is 20 971 574 bytes with the 54-byte
    // headers.
    constexpr unsigned width = 2560, height = 2048, pixelBytes = width * height * 4;
    ByteSet out{'B', 'M'};
    // File size, then 4 reserved bytes, then the offset of the pixels.
    putLittleEndian(out, 54 + pixelBytes, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 54, 4);  // pixels start after the two headers
    putLittleEndian(out, 40, 4);  // BITMAPINFOHEADER
    putLittleEndian(out, width, 4);
    // A negative height marks rows stored top first; -2048 is written as its 32-bit two's
    // complement, so the first pixel written is the top left one.
    putLittleEndian(out, static_cast<unsigned>(-int(height)), 4);  // top-down rows
    // One plane, 32 bits per pixel; the remaining fields are image size, horizontal and vertical
    // resolution, and two zero colour counts.
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 32, 2);
    putLittleEndian(out, 0, 4);  // no compression
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    // Reserving once avoids repeated reallocation over more than five million four-byte inserts.
    out.reserve(out.size() + pixelBytes);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            // Pixels are stored blue, green, red and an unused byte. Only (0, 0) gets (10, 20,
            // 30); elsewhere blue and green are x and y modulo 256 through the cast, and red is
            // 128.
            const unsigned char blue = x == 0 && y == 0 ? 30 : static_cast<unsigned char>(x);
            const unsigned char green = x == 0 && y == 0 ? 20 : static_cast<unsigned char>(y);
            const unsigned char red = x == 0 && y == 0 ? 10 : 128;
            out.insert(out.end(), {blue, green, red, 0});
        }
    return out;
}

ByteSet thousandFrameGif() {
    constexpr int width = 64, height = 48;
    std::vector<fixtures::GifFrame> frames;
    frames.reserve(1000);
    // Each frame has 16-pixel-wide bands of palette index 0 to 3, shifted by one index per frame,
    // so the pattern repeats every 4 frames.
    for (int frame = 0; frame < 1000; ++frame) {
        fixtures::GifFrame indices;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indices.indices.push_back(static_cast<unsigned char>((x / 16 + frame) % 4));
        frames.push_back(std::move(indices));
    }
    return fixtures::encodeGif(width, height, frames);
}

// PNG stores lengths, sizes and CRCs with the high byte first.
void putBigEndian(ByteSet& out, unsigned value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void putChunk(ByteSet& out, const char* type, const ByteSet& data) {
    // The length counts only the data. The CRC covers the type and the data, which is why they are
    // joined into one buffer first.
    putBigEndian(out, static_cast<unsigned>(data.size()));
    ByteSet typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out,
                 static_cast<unsigned>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

ByteSet decompressionBombPng() {
    constexpr unsigned side = 30000;
    ByteSet header;
    putBigEndian(header, side);
    putBigEndian(header, side);
    // Bit depth 1, colour type 0 (grey), then compression, filter and interlace all 0.
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit per pixel, grey
    // Every row: filter byte 0 and the black pixels, deflated as a stream.
    const std::vector<unsigned char> row(1 + (side + 7) / 8, 0);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    ByteSet compressed;
    unsigned char buffer[64 * 1024];
    for (unsigned y = 0; y < side; ++y) {
        stream.next_in = const_cast<unsigned char*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        // Only the last row finishes the stream; earlier rows let zlib keep output pending.
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        // Output is drained into the 64 KB buffer until deflate leaves part of it unused, which
        // shows that no more output is pending for this input.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            compressed.insert(compressed.end(), buffer,
                              buffer + (sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // The eight-byte PNG signature, followed by the header, data and end chunks.
    ByteSet out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", compressed);
    putChunk(out, "IEND", {});
    return out;
}

namespace {

std::vector<HostilePicture> makeHostilePictures() {
    const QImage picture = gradient(160, 120);
    std::vector<unsigned char> indices;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) indices.push_back(static_cast<unsigned char>((x / 8) % 4));
    std::vector<fixtures::GifFrame> gifFrame{{indices}};
    std::vector<unsigned char> palette(768);
    // 256 RGB entries, each a grey (k, k, k), since i / 3 is the entry number.
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<unsigned char>(i / 3);

    // The cut pictures leave shows unset, because whether part of them shows is up to Qt's
    // readers. The PCX and the bomb must show nothing; the two large pictures must show.
    std::vector<HostilePicture> pictures = {
        {"截断 bmp", cutTo60Percent(fixtures::encodeWithQt(picture, "bmp")), std::nullopt},
        {"截断 jpeg", cutTo60Percent(fixtures::encodeWithQt(picture, "jpeg")), std::nullopt},
        {"截断 png", cutTo60Percent(fixtures::encodeWithQt(picture, "png")), std::nullopt},
        {"截断 ico", cutTo60Percent(fixtures::encodeWithQt(picture, "ico")), std::nullopt},
        {"截断 cur", cutTo60Percent(fixtures::encodeWithQt(picture, "cur")), std::nullopt},
        {"截断 gif", cutTo60Percent(fixtures::encodeGif(160, 120, gifFrame)), std::nullopt},
        {"截断 pcx", cutTo60Percent(fixtures::encodePcx8(160, 120, indices, palette)), false},
        {"二十兆 bmp", twentyMegabyteBmp(), true},
        {"千帧 gif", thousandFrameGif(), true},
        {"炸弹 png", decompressionBombPng(), false},
    };
    return pictures;
}

}  // namespace

const std::vector<HostilePicture>& hostilePictures() {
    // Initialised on the first call only, in a thread-safe way as C++ guarantees for
    // function-local statics; every later call returns the same vector.
    static const std::vector<HostilePicture> pictures = makeHostilePictures();
    return pictures;
}

}  // namespace faults
