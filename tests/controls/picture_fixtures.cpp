/*
 * Builds the picture bytes used by the PictureBox tests: one 4x3 sample image in every format the
 * box reads, plus a two-frame animated gif. Qt's image writer encodes bmp, jpeg, png, ico and cur.
 * The gif and pcx encoders here write their headers, palettes and run or code streams byte by
 * byte. The helpers in the anonymous namespace produce these pieces: little-endian words, raw
 * text, an LZW stream that only uses literal codes, and pcx run-length lines.
 * onePictureOfEachFormat rebuilds every picture each time it is called, and pictureNamed looks one
 * up through it.
 */
#include "picture_fixtures.h"

#include <QBuffer>
#include <QImageWriter>

namespace fixtures {

namespace {

// Writes the low byte first, then the next; any bits above the low 16 are dropped.
void putWord(ByteSet& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void putText(ByteSet& out, const char* text) {
    while (*text) out.push_back(static_cast<unsigned char>(*text++));
}

// The sample image is built from these six colours, picked by sampleIndices().
const QRgb kSampleColours[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0), qRgb(0, 0, 255),
                               qRgb(255, 255, 0), qRgb(0, 0, 0),   qRgb(255, 255, 255)};

// Palette index of each pixel of sampleImage() within kSampleColours.
std::vector<unsigned char> sampleIndices() {
    // Twelve entries in row order for a 4x3 image, four per row.
    return {0, 1, 2, 0, 3, 4, 5, 3, 0, 1, 2, 0};
}

std::vector<unsigned char> samplePalette() {
    // A full 256-entry RGB table of 768 bytes; only the first six entries are set and the rest
    // stay black.
    std::vector<unsigned char> palette(768, 0);
    for (int i = 0; i < 6; ++i) {
        palette[3 * i] = static_cast<unsigned char>(qRed(kSampleColours[i]));
        palette[3 * i + 1] = static_cast<unsigned char>(qGreen(kSampleColours[i]));
        palette[3 * i + 2] = static_cast<unsigned char>(qBlue(kSampleColours[i]));
    }
    return palette;
}

// LZW data in which every pixel is a literal code: a clear code after every two pixels keeps
// the code width at its starting size.
ByteSet gifImageData(const std::vector<unsigned char>& indices) {
    // With a minimum code size of 2, codes 0 to 3 are pixels, 4 clears and 5 ends, and codes start
    // 3 bits wide.
    constexpr unsigned kMinimumCodeSize = 2, kClear = 4, kEnd = 5, kCodeWidth = 3;
    std::vector<unsigned> codes{kClear};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // After a clear, the first literal adds no table entry and the second adds entry 6; a
        // clear before a third keeps the next free code below 8, where the width would grow to 4.
        if (i > 0 && i % 2 == 0) codes.push_back(kClear);
        codes.push_back(indices[i]);
    }
    codes.push_back(kEnd);
    ByteSet packed;
    unsigned long accumulator = 0;
    unsigned bits = 0;
    for (unsigned code : codes) {
        // Codes are packed least significant bit first; for example codes 4, 0, 1 become the byte
        // 4 + 0*8 + 1*64 = 68, with one zero bit of the 1 carried into the next byte.
        accumulator |= static_cast<unsigned long>(code) << bits;
        bits += kCodeWidth;
        while (bits >= 8) {
            packed.push_back(static_cast<unsigned char>(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    // Flushes the last partial byte; its unused high bits are zero.
    if (bits > 0) packed.push_back(static_cast<unsigned char>(accumulator & 0xFF));
    // The stream opens with the minimum code size byte, then the packed bytes follow in
    // length-prefixed sub-blocks of at most 255 bytes.
    ByteSet out{static_cast<unsigned char>(kMinimumCodeSize)};
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), packed.begin() + long(at), packed.begin() + long(at + n));
    }
    // A zero-length sub-block closes the image data.
    out.push_back(0);
    return out;
}

void putPcxRun(ByteSet& out, unsigned char value, unsigned count) {
    // A lone byte below 0xC0 is written as itself; a byte at or above it would read as a run
    // marker, so it goes out as a run of one.
    if (count == 1 && value < 0xC0) {
        out.push_back(value);
        return;
    }
    // The count sits in the low six bits of the marker, which is why pcxRuns never lets a run
    // exceed 63.
    out.push_back(static_cast<unsigned char>(0xC0 | count));
    out.push_back(value);
}

// Runs never cross the end of a scan line.
ByteSet pcxRuns(const std::vector<unsigned char>& lineBytes, int bytesPerLine) {
    ByteSet out;
    for (std::size_t start = 0; start < lineBytes.size(); start += std::size_t(bytesPerLine)) {
        std::size_t i = start;
        const std::size_t end = start + std::size_t(bytesPerLine);
        while (i < end) {
            // A run grows while the next byte matches, stopping at 63 or at the end of the current
            // line.
            unsigned count = 1;
            while (i + count < end && count < 63 && lineBytes[i + count] == lineBytes[i]) ++count;
            putPcxRun(out, lineBytes[i], count);
            i += count;
        }
    }
    return out;
}

ByteSet pcxHeader(int width, int height, unsigned char version, unsigned char bitsPerPixel,
                  int bytesPerLine) {
    // The fixed leading bytes are followed by the picture's window as four words: 0, 0, width-1,
    // height-1.
    ByteSet header{0x0A, version, 1, bitsPerPixel};
    putWord(header, 0);
    putWord(header, 0);
    putWord(header, unsigned(width - 1));
    putWord(header, unsigned(height - 1));
    putWord(header, 72);
    putWord(header, 72);
    // Padding to byte 65 puts the plane count there, bytes-per-line at 66 and the word 1 at 68;
    // the header is then zero-filled to 128 bytes.
    header.resize(65, 0);
    header.push_back(1);  // one plane
    putWord(header, unsigned(bytesPerLine));
    putWord(header, 1);
    header.resize(128, 0);
    return header;
}

}  // namespace

// A 4x3 RGB32 image whose pixel at (x, y) is kSampleColours[indices[y*4 + x]].
QImage sampleImage() {
    QImage image(4, 3, QImage::Format_RGB32);
    const auto indices = sampleIndices();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, kSampleColours[indices[y * 4 + x]]);
    return image;
}

// JPEG is written at the highest quality to keep the scaled sample close to its colours; the other
// formats take the writer's defaults.
ByteSet encodeWithQt(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (QByteArray(format) == "jpeg") writer.setQuality(100);
    writer.write(image);
    return ByteSet(data.begin(), data.end());
}

// Each frame covers the whole canvas at (0, 0) and uses the four-colour global table, so its
// indices must run 0 to 3.
ByteSet encodeGif(int width, int height, const std::vector<GifFrame>& frames) {
    ByteSet out;
    putText(out, "GIF89a");
    putWord(out, unsigned(width));
    putWord(out, unsigned(height));
    out.insert(out.end(), {0x81, 0, 0});  // global table of 4 colours
    out.insert(out.end(), {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    // The looping extension is only added when there is more than one frame.
    if (frames.size() > 1) {
        out.insert(out.end(), {0x21, 0xFF, 11});
        putText(out, "NETSCAPE2.0");
        out.insert(out.end(), {3, 1, 0, 0, 0});
    }
    for (const GifFrame& frame : frames) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0});  // 100 ms, keep the frame
        out.push_back(0x2C);
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, unsigned(width));
        putWord(out, unsigned(height));
        out.push_back(0);
        // Every frame's pixels go through the literal-only LZW encoder.
        const ByteSet data = gifImageData(frame.indices);
        out.insert(out.end(), data.begin(), data.end());
    }
    out.push_back(0x3B);
    return out;
}

// Writes an 8-bit, one-plane pcx: the header, the run-coded lines, a 0x0C byte and then the
// palette bytes exactly as given.
ByteSet encodePcx8(int width, int height, const std::vector<unsigned char>& indices,
                   const std::vector<unsigned char>& palette, unsigned char version) {
    // Rounds each line up to an even byte count, e.g. width 4 stays 4 and width 5 becomes 6; the
    // padding bytes stay zero.
    const int bytesPerLine = (width + 1) / 2 * 2;
    std::vector<unsigned char> lines(std::size_t(bytesPerLine * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            lines[std::size_t(y * bytesPerLine + x)] = indices[std::size_t(y * width + x)];
    ByteSet out = pcxHeader(width, height, version, 8, bytesPerLine);
    const ByteSet runs = pcxRuns(lines, bytesPerLine);
    out.insert(out.end(), runs.begin(), runs.end());
    out.push_back(0x0C);
    out.insert(out.end(), palette.begin(), palette.end());
    return out;
}

// Writes a 1-bit, one-plane pcx with no palette; any non-zero entry in `bits` sets that pixel.
ByteSet encodePcx1(int width, int height, const std::vector<unsigned char>& bits) {
    // Eight pixels per byte, rounded up to an even count: a width of 4 needs 1 byte, padded to 2.
    const int bytesPerLine = ((width + 7) / 8 + 1) / 2 * 2;
    std::vector<unsigned char> lines(std::size_t(bytesPerLine * height), 0);
    // The leftmost pixel of each group of eight goes in the byte's high bit.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (bits[std::size_t(y * width + x)])
                lines[std::size_t(y * bytesPerLine + x / 8)] |= 0x80 >> (x % 8);
    ByteSet out = pcxHeader(width, height, 3, 1, bytesPerLine);
    const ByteSet runs = pcxRuns(lines, bytesPerLine);
    out.insert(out.end(), runs.begin(), runs.end());
    return out;
}

// Two 2x2 frames with their indices reversed, so the shown image changes from one frame to the
// next.
ByteSet animatedGif() {
    return encodeGif(2, 2, {GifFrame{{0, 1, 2, 3}}, GifFrame{{3, 2, 1, 0}}});
}

// The names are the keys that pictureNamed and the tests use; jpeg is a 16x12 scale of the sample
// and png, ico and cur are encoded from an ARGB copy.
std::vector<NamedPicture> onePictureOfEachFormat() {
    const QImage sample = sampleImage();
    std::vector<unsigned char> gifIndices;
    // The gif's own indices are (x+y)%4, because the gif table has only four colours.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) gifIndices.push_back(static_cast<unsigned char>((x + y) % 4));
    return {
        {"bmp", encodeWithQt(sample, "bmp")},
        {"jpeg", encodeWithQt(sample.scaled(16, 12), "jpeg")},
        {"png", encodeWithQt(sample.convertToFormat(QImage::Format_ARGB32), "png")},
        {"ico", encodeWithQt(sample.convertToFormat(QImage::Format_ARGB32), "ico")},
        {"cur", encodeWithQt(sample.convertToFormat(QImage::Format_ARGB32), "cur")},
        {"gif", encodeGif(4, 3, {GifFrame{gifIndices}})},
        {"gif-animated", animatedGif()},
        {"pcx8", encodePcx8(4, 3, sampleIndices(), samplePalette())},
        {"pcx1", encodePcx1(4, 3, {1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0})},
    };
}

// Rebuilds every fixture on each call and returns the first with a matching name.
ByteSet pictureNamed(const std::string& name) {
    for (const NamedPicture& picture : onePictureOfEachFormat())
        if (picture.name == name) return picture.bytes;
    // An unknown name gives an empty set, which the box treats as no picture.
    return {};
}

}  // namespace fixtures
