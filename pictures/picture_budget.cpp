#include "pictures/picture_budget.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pictures/picture_decoder.h"

namespace pictures {

namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kPngChunkFrame = 12;  // length, type and CRC around the data
constexpr std::size_t kGifFirstBlock = 13;  // after the signature and the screen descriptor
constexpr std::size_t kIconDirectory = 6, kIconEntry = 16, kBitmapInfoHeader = 16;

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t littleEndian(const unsigned char* p, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;) value = value << 8 | p[i];
    return value;
}

// libpng allocates a chunk's whole claimed length before reading it: every chunk up to the end
// chunk must lie within the bytes.
bool pngChunksFit(const unsigned char* b, std::size_t size) {
    std::size_t at = sizeof kPngSignature;
    while (at + 8 <= size) {
        const std::uint64_t end = at + kPngChunkFrame + std::uint64_t(bigEndian(b + at));
        if (end > size) return false;
        if (std::memcmp(b + at + 4, "IEND", 4) == 0) break;
        at = std::size_t(end);
    }
    return true;
}

// Every scan of a progressive JPEG starts with the marker FF DA; entropy-coded data never holds
// it (an FF there is followed by 00 or a restart number).
int jpegScans(const unsigned char* b, std::size_t size) {
    int scans = 0;
    for (std::size_t i = 0; i + 1 < size; ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xDA) ++scans;
    return scans;
}

// The marker of a JPEG's frame header (C0 baseline, C1 extended sequential, C2 progressive ...),
// 0 when none comes before the first scan.
int jpegFrameMarker(const unsigned char* b, std::size_t size) {
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return 0;
    std::size_t at = 2;
    while (at + 4 <= size && b[at] == 0xFF) {
        const int marker = b[at + 1];
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 0;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        at += 2 + (std::size_t(b[at + 2]) << 8 | b[at + 3]);
    }
    return 0;
}

// Qt's icon reader decodes the first entry's image as its own header gives it (a PNG, or a
// bitmap whose height counts the mask too), whatever size the directory gives; the image is held
// from its offset to the end of the bytes.
bool firstIconFits(const unsigned char* b, std::size_t size) {
    if (size < kIconDirectory + kIconEntry) return true;  // the reader finds no image
    const std::uint64_t offset = littleEndian(b + kIconDirectory + 12, 4);
    if (offset >= size) return true;
    const unsigned char* image = b + offset;
    const std::size_t held = std::size_t(size - offset);
    if (held >= sizeof kPngSignature &&
        std::memcmp(image, kPngSignature, sizeof kPngSignature) == 0)
        return pngChunksFit(image, held);
    if (held < kBitmapInfoHeader) return true;
    const auto width = std::int32_t(littleEndian(image + 4, 4));
    const auto height = std::int32_t(littleEndian(image + 8, 4));
    return withinPixelBudget(std::llabs(width), std::llabs(height) / 2);
}

// Qt's reader gives a frame's size but decodes into the logical screen, which it takes from the
// first frame's extent where the header's is 0 or implausible: both must be within the budget.
bool gifScreenFits(const unsigned char* b, std::size_t size) {
    if (size < kGifFirstBlock) return true;  // the reader finds no picture
    const std::uint32_t width = littleEndian(b + 6, 2), height = littleEndian(b + 8, 2);
    std::size_t at = kGifFirstBlock;
    if (b[10] & 0x80) at += std::size_t(3) << ((b[10] & 7) + 1);  // the global colour table
    while (at + 1 < size && b[at] == 0x21) {                      // extensions: skip their blocks
        at += 2;
        while (at < size && b[at] != 0) at += std::size_t(b[at]) + 1;
        ++at;
    }
    if (at + 9 > size || b[at] != 0x2C) return withinPixelBudget(width, height);
    const std::uint32_t right = littleEndian(b + at + 1, 2) + littleEndian(b + at + 5, 2);
    const std::uint32_t bottom = littleEndian(b + at + 3, 2) + littleEndian(b + at + 7, 2);
    return withinPixelBudget(std::max(width, right), std::max(height, bottom));
}

bool structureFits(const runtime::ByteSet& bytes, PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return pngChunksFit(bytes.data(), bytes.size());
        case PictureFormat::Jpeg:
            return jpegScans(bytes.data(), bytes.size()) <= kMostJpegScans;
        case PictureFormat::Gif:
            return gifScreenFits(bytes.data(), bytes.size());
        case PictureFormat::Icon:
        case PictureFormat::Cursor:
            return firstIconFits(bytes.data(), bytes.size());
        default:
            return true;
    }
}

// Rows that libjpeg decodes beyond those asked for: one band of blocks at the largest sampling.
constexpr int kJpegBandRows = 32;

}  // namespace

bool withinPixelBudget(long long width, long long height) {
    return width >= 0 && height >= 0 && width * height <= kMostPicturePixels;
}

bool withinDecodeBudget(const runtime::ByteSet& bytes, PictureFormat format) {
    if (format == PictureFormat::None || format == PictureFormat::Pcx) return true;
    if (!structureFits(bytes, format)) return false;
    // Qt's readers give the size from the header without decoding the pixels.
    QtPictureReader reader(bytes, format);
    // A bitmap stored top down has a negative height; an unknown size is -1 by -1.
    const QSize size = reader->size();
    if (!withinPixelBudget(std::abs(size.width()), std::abs(size.height()))) return false;
    return format != PictureFormat::Gif || reader->imageCount() <= kMostGifFrames;
}

bool cornerWithinDecodeBudget(const runtime::ByteSet& bytes, PictureFormat format, QSize corner) {
    if (format != PictureFormat::Jpeg || corner.isEmpty()) return false;
    const int frame = jpegFrameMarker(bytes.data(), bytes.size());
    if ((frame != 0xC0 && frame != 0xC1) || jpegScans(bytes.data(), bytes.size()) != 1)
        return false;
    QtPictureReader reader(bytes, format);
    const QSize size = reader->size();
    return size.isValid() &&
           withinPixelBudget(size.width(),
                             std::min(size.height(), corner.height() + kJpegBandRows));
}

}  // namespace pictures
