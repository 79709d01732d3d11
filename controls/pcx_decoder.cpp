/*
 * Decodes a one-plane PCX picture into a QImage: 8-bit with the palette at the end of the file, or
 * 1-bit in black and white. The header and the coded size are checked before anything is
 * allocated, the runs are expanded into padded lines, and each line's used bytes are copied. Any
 * failure gives a null image.
 */
#include "controls/pcx_decoder.h"

#include <QImageReader>
#include <cstdint>
#include <cstring>
#include <vector>

namespace controls {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 768;
constexpr unsigned char kPaletteMarker = 0x0C;
constexpr unsigned char kRunFlag = 0xC0;
constexpr unsigned kLongestRun = 0x3F;

struct PcxHeader {
    unsigned bitsPerPixel = 0;
    unsigned planes = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned bytesPerLine = 0;
};

unsigned word(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

bool readHeader(const unsigned char* data, std::size_t size, PcxHeader& header) {
    // Byte 0 is the marker byte and byte 2 the encoding, which must be 1, run-length.
    if (size < kHeaderSize || data[0] != 0x0A || data[2] != 1) return false;
    const unsigned xMin = word(data + 4), yMin = word(data + 6);
    const unsigned xMax = word(data + 8), yMax = word(data + 10);
    if (xMax < xMin || yMax < yMin) return false;
    header.bitsPerPixel = data[3];
    header.planes = data[65];
    // The bounds are inclusive: xMin 0 and xMax 639 give 640 pixels.
    header.width = xMax - xMin + 1;
    header.height = yMax - yMin + 1;
    header.bytesPerLine = word(data + 66);
    if (header.planes != 1) return false;
    if (header.bitsPerPixel != 8 && header.bitsPerPixel != 1) return false;
    // Each line must hold its pixels rounded up to whole bytes: 10 pixels at 1 bit need 2.
    const unsigned usedBytes = (header.width * header.bitsPerPixel + 7) / 8;
    return header.bytesPerLine >= usedBytes;
}

// Expands the run-length coded bytes into exactly `wanted` bytes, or fails when they run out.
bool expandRuns(const unsigned char* in, std::size_t size, std::vector<unsigned char>& out,
                std::size_t wanted) {
    out.clear();
    out.reserve(wanted);
    std::size_t i = 0;
    while (out.size() < wanted) {
        if (i >= size) return false;
        unsigned count = 1;
        unsigned char value = in[i++];
        // A byte with both top bits set starts a run: its low six bits are the count and the next
        // byte is the value, so C3 41 gives three 41s. A count of 0 adds nothing.
        if ((value & kRunFlag) == kRunFlag) {
            if (i >= size) return false;
            count = value & kLongestRun;
            value = in[i++];
        }
        const std::size_t room = wanted - out.size();
        out.insert(out.end(), count < room ? count : room, value);
    }
    return true;
}

// Each pair of coded bytes gives at most 63 pixel bytes: a shorter file cannot fill the image,
// so it is refused before anything is allocated.
bool canHold(std::size_t codedBytes, std::uint64_t wanted) {
    // Five coded bytes give at most 3 pairs times 63, plus 1, that is 190 pixel bytes.
    return (std::uint64_t(codedBytes) + 1) / 2 * kLongestRun + 1 >= wanted;
}

bool withinAllocationLimit(std::uint64_t bytes) {
    const std::uint64_t limitMb = std::uint64_t(qMax(0, QImageReader::allocationLimit()));
    // The reader's limit is in megabytes, and 0 means no limit.
    return limitMb == 0 || bytes <= limitMb * 1024 * 1024;
}

QList<QRgb> paletteAt(const unsigned char* p) {
    QList<QRgb> colours;
    colours.reserve(256);
    for (int i = 0; i < 256; ++i) colours.append(qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]));
    return colours;
}

}  // namespace

QImage decodePcx(const unsigned char* data, std::size_t size) {
    PcxHeader header;
    if (data == nullptr || !readHeader(data, size, header)) return {};

    std::size_t codedEnd = size;
    QList<QRgb> colours{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    if (header.bitsPerPixel == 8) {
        if (size < kHeaderSize + kPaletteSize + 1) return {};
        // The palette is the last 768 bytes, preceded by the marker byte; the coded data ends
        // before it.
        codedEnd = size - kPaletteSize - 1;
        if (data[codedEnd] != kPaletteMarker) return {};
        colours = paletteAt(data + codedEnd + 1);
    }

    // 64-bit so that a large line length times height cannot wrap before the checks.
    const std::uint64_t wanted = std::uint64_t(header.bytesPerLine) * header.height;
    const std::size_t coded = codedEnd - kHeaderSize;
    if (!canHold(coded, wanted) || !withinAllocationLimit(wanted)) return {};

    std::vector<unsigned char> pixels;
    if (!expandRuns(data + kHeaderSize, coded, pixels, std::size_t(wanted))) return {};

    const auto format = header.bitsPerPixel == 8 ? QImage::Format_Indexed8 : QImage::Format_Mono;
    QImage image(int(header.width), int(header.height), format);
    if (image.isNull()) return {};
    image.setColorTable(colours);
    // The padding at each line's end in the coded data is skipped. readHeader ensured usedBytes is
    // at most bytesPerLine, so each copy stays within its line.
    const std::size_t usedBytes = (header.width * header.bitsPerPixel + 7) / 8;
    for (unsigned y = 0; y < header.height; ++y)
        std::memcpy(image.scanLine(int(y)), pixels.data() + std::size_t(y) * header.bytesPerLine,
                    usedBytes);
    return image;
}

}  // namespace controls
