/*
 * Validates the 128-byte header and, for 8-bit images, finds the palette after its marker byte at
 * the end. It refuses any file whose coded bytes cannot fill the image or whose size is over
 * budget, before allocating. One RunReader then decodes all scan lines, with runs carrying over
 * from line to line, and only each line's pixel bytes are copied into an indexed or mono image.
 */
#include "pictures/pcx_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pictures/picture_budget.h"

namespace pictures {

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

// Two bytes, least significant first.
unsigned word(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

bool readHeader(const unsigned char* data, std::size_t size, PcxHeader& header) {
    if (size < kHeaderSize || data[0] != 0x0A || data[2] != 1) return false;
    const unsigned xMin = word(data + 4), yMin = word(data + 6);
    const unsigned xMax = word(data + 8), yMax = word(data + 10);
    if (xMax < xMin || yMax < yMin) return false;
    header.bitsPerPixel = data[3];
    header.planes = data[65];
    // The bounds are inclusive: xMin 0 and xMax 639 give a width of 640.
    header.width = xMax - xMin + 1;
    header.height = yMax - yMin + 1;
    header.bytesPerLine = word(data + 66);
    if (header.planes != 1) return false;
    if (header.bitsPerPixel != 8 && header.bitsPerPixel != 1) return false;
    // For example, 10 pixels at 1 bit need (10 + 7) / 8 = 2 bytes; the line may be padded beyond
    // that.
    const unsigned usedBytes = (header.width * header.bitsPerPixel + 7) / 8;
    return header.bytesPerLine >= usedBytes;
}

// Reads the run-length coded bytes in order; a run may go on from one scan line into the next.
class RunReader {
  public:
    RunReader(const unsigned char* in, std::size_t size) : m_in(in), m_size(size) {}

    // Fills `count` bytes, or fails when the coded bytes run out first.
    bool read(unsigned char* out, std::size_t count) {
        while (count > 0) {
            if (m_left == 0 && !nextRun()) return false;
            const std::size_t n = std::min<std::size_t>(m_left, count);
            std::memset(out, m_value, n);
            out += n;
            count -= n;
            m_left -= unsigned(n);
        }
        return true;
    }

  private:
    bool nextRun() {
        if (m_at >= m_size) return false;
        m_left = 1;
        m_value = m_in[m_at++];
        // A byte with both top bits set holds a count in its low six bits and is followed by the
        // value; any other byte is one pixel byte. A count of 0 gives an empty run, and read then
        // fetches the next one.
        if ((m_value & kRunFlag) == kRunFlag) {
            if (m_at >= m_size) return false;
            m_left = m_value & kLongestRun;
            m_value = m_in[m_at++];
        }
        return true;
    }

    const unsigned char* m_in;
    std::size_t m_size;
    std::size_t m_at = 0;
    unsigned m_left = 0;
    unsigned char m_value = 0;
};

// Each pair of coded bytes gives at most 63 pixel bytes: a shorter file cannot fill the image,
// so it is refused before anything is allocated.
bool canHold(std::size_t codedBytes, std::uint64_t wanted) {
    // For example, 10 coded bytes give (10 + 1) / 2 * 63 + 1 = 316, so at most 316 pixel bytes are
    // accepted.
    return (std::uint64_t(codedBytes) + 1) / 2 * kLongestRun + 1 >= wanted;
}

QList<QRgb> paletteAt(const unsigned char* p) {
    QList<QRgb> colors;
    colors.reserve(256);
    for (int i = 0; i < 256; ++i) colors.append(qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]));
    return colors;
}

}  // namespace

QImage decodePcx(const unsigned char* data, std::size_t size) {
    PcxHeader header;
    if (data == nullptr || !readHeader(data, size, header)) return {};

    std::size_t codedEnd = size;
    // A 1-bit image gets these two colours.
    QList<QRgb> colors{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    if (header.bitsPerPixel == 8) {
        // The palette takes the last 768 bytes, with the marker byte just before them; the coded
        // data ends at the marker.
        if (size < kHeaderSize + kPaletteSize + 1) return {};
        codedEnd = size - kPaletteSize - 1;
        if (data[codedEnd] != kPaletteMarker) return {};
        colors = paletteAt(data + codedEnd + 1);
    }

    // The product is taken in 64 bits: 65535 by 65535 would overflow 32 bits.
    const std::uint64_t wanted = std::uint64_t(header.bytesPerLine) * header.height;
    const std::size_t coded = codedEnd - kHeaderSize;
    if (!canHold(coded, wanted) || !withinPixelBudget(header.width, header.height)) return {};

    const auto format = header.bitsPerPixel == 8 ? QImage::Format_Indexed8 : QImage::Format_Mono;
    QImage image(int(header.width), int(header.height), format);
    if (image.isNull()) return {};
    image.setColorTable(colors);
    // Each line is read whole (with its padding) and only the bytes of its pixels are kept.
    const std::size_t usedBytes = (header.width * header.bitsPerPixel + 7) / 8;
    std::vector<unsigned char> line(header.bytesPerLine);
    RunReader runs(data + kHeaderSize, coded);
    for (unsigned y = 0; y < header.height; ++y) {
        // A line that cannot be filled discards the whole image.
        if (!runs.read(line.data(), line.size())) return {};
        std::memcpy(image.scanLine(int(y)), line.data(), usedBytes);
    }
    return image;
}

}  // namespace pictures
