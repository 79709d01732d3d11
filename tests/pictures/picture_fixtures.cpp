/*
 * Builds the byte sets that the picture tests and fuzz seeds use: a 4 by 3 sample in each format,
 * hand-assembled PCX, GIF, PNG, BMP and icon files, and pictures whose headers claim far more than
 * their data holds. Small writers (little- and big-endian words, PNG chunks with their CRC, PCX
 * runs, GIF LZW data) are combined by the format builders. The named sets at the end put these
 * together, sometimes overwriting header bytes at fixed offsets of a picture built earlier. Qt's
 * image writers encode the formats this code does not assemble by hand.
 */
#include "picture_fixtures.h"

#include <zlib.h>

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cstdint>

namespace fixtures {

namespace {

// Little-endian 16 bits; only the low 16 bits of value are kept, so 65536 is written as 0.
void putWord(ByteSet& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// Copies the characters without the terminating zero.
void putText(ByteSet& out, const char* text) {
    while (*text) out.push_back(static_cast<unsigned char>(*text++));
}

const QRgb kSampleColors[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0), qRgb(0, 0, 255),
                              qRgb(255, 255, 0), qRgb(0, 0, 0),   qRgb(255, 255, 255)};

// Palette index of each pixel of sampleImage() within kSampleColours.
std::vector<unsigned char> sampleIndices() {
    return {0, 1, 2, 0, 3, 4, 5, 3, 0, 1, 2, 0};
}

// A full 256-entry RGB palette: the six sample colours at indices 0 to 5, then black.
std::vector<unsigned char> samplePalette() {
    std::vector<unsigned char> palette(768, 0);
    for (int i = 0; i < 6; ++i) {
        palette[3 * i] = static_cast<unsigned char>(qRed(kSampleColors[i]));
        palette[3 * i + 1] = static_cast<unsigned char>(qGreen(kSampleColors[i]));
        palette[3 * i + 2] = static_cast<unsigned char>(qBlue(kSampleColors[i]));
    }
    return palette;
}

// LZW data in which every pixel is a literal code: a clear code after every two pixels keeps
// the code width at its starting size.
ByteSet gifImageData(const std::vector<unsigned char>& indices) {
    // A minimum code size of 2 makes 4 the clear code and 5 the end code, and codes start 3 bits
    // wide; the indices must therefore stay below 4.
    constexpr unsigned kMinimumCodeSize = 2, kClear = 4, kEnd = 5, kCodeWidth = 3;
    std::vector<unsigned> codes{kClear};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0 && i % 2 == 0) codes.push_back(kClear);
        codes.push_back(indices[i]);
    }
    codes.push_back(kEnd);
    // Codes are packed least significant bit first. For indices {0}, the codes 4, 0 and 5 give 4 +
    // (0 << 3) + (5 << 6) = 324, which is written as 0x44 and then 0x01.
    ByteSet packed;
    unsigned long accumulator = 0;
    unsigned bits = 0;
    for (unsigned code : codes) {
        accumulator |= static_cast<unsigned long>(code) << bits;
        bits += kCodeWidth;
        while (bits >= 8) {
            packed.push_back(static_cast<unsigned char>(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0) packed.push_back(static_cast<unsigned char>(accumulator & 0xFF));
    // The minimum code size byte comes first, then the packed codes in sub-blocks of at most 255
    // bytes, each led by its length, then an empty sub-block; {0} becomes 2, 2, 0x44, 0x01, 0.
    ByteSet out{static_cast<unsigned char>(kMinimumCodeSize)};
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), packed.begin() + long(at), packed.begin() + long(at + n));
    }
    out.push_back(0);
    return out;
}

void putPcxRun(ByteSet& out, unsigned char value, unsigned count) {
    // A byte of 0xC0 or more would be read as a run byte, so even a single such value is written
    // as a run of one. count must stay at most 63 to fit the low six bits.
    if (count == 1 && value < 0xC0) {
        out.push_back(value);
        return;
    }
    out.push_back(static_cast<unsigned char>(0xC0 | count));
    out.push_back(value);
}

// Runs never cross the end of a scan line.
ByteSet pcxRuns(const std::vector<unsigned char>& lineBytes, int bytesPerLine) {
    ByteSet out;
    // lineBytes must hold whole lines, a multiple of bytesPerLine bytes; otherwise the last line's
    // end lies past the data.
    for (std::size_t start = 0; start < lineBytes.size(); start += std::size_t(bytesPerLine)) {
        std::size_t i = start;
        const std::size_t end = start + std::size_t(bytesPerLine);
        while (i < end) {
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
    // Manufacturer byte, version, encoding 1 (run-length) and bits per pixel come first. Then come
    // the left, top, right and bottom edges at offsets 4, 6, 8 and 10, and the reader takes the
    // width as right minus left plus one.
    ByteSet header{0x0A, version, 1, bitsPerPixel};
    putWord(header, 0);
    putWord(header, 0);
    putWord(header, unsigned(width - 1));
    putWord(header, unsigned(height - 1));
    putWord(header, 72);
    putWord(header, 72);
    // Zero-fills the 16-colour header palette and the reserved byte up to offset 65.
    header.resize(65, 0);
    header.push_back(1);  // one plane
    putWord(header, unsigned(bytesPerLine));
    putWord(header, 1);
    header.resize(128, 0);
    return header;
}

void putBigEndian(ByteSet& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

// Little-endian 32 bits as two words, low word first.
void putLong(ByteSet& out, std::uint32_t value) {
    putWord(out, value & 0xFFFF);
    putWord(out, value >> 16);
}

// A chunk whose length field says `claimed` (its data's size unless given) with its CRC.
void putPngChunk(ByteSet& out, const char* type, const ByteSet& data,
                 std::uint32_t claimed = UINT32_MAX) {
    // UINT32_MAX selects the data's real size, so a claimed length of exactly 0xFFFFFFFF can't be
    // given.
    putBigEndian(out, claimed == UINT32_MAX ? std::uint32_t(data.size()) : claimed);
    const std::size_t typeAt = out.size();
    putText(out, type);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and data but not the length field, so a claimed length that differs
    // from the data still gets a matching CRC.
    putBigEndian(out, std::uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

ByteSet pngHeader(std::uint32_t width, std::uint32_t height, unsigned char bitDepth,
                  unsigned char colorType) {
    // The PNG signature comes first, then the 13-byte IHDR with compression, filter and interlace
    // 0. IHDR ends at offset 33, with the width at 16 and the height at 20.
    ByteSet out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    ByteSet ihdr;
    putBigEndian(ihdr, width);
    putBigEndian(ihdr, height);
    ihdr.insert(ihdr.end(), {bitDepth, colorType, 0, 0, 0});
    putPngChunk(out, "IHDR", ihdr);
    return out;
}

// `rows` scan lines of `rowBytes` zero bytes each (filter byte included), deflated.
ByteSet deflatedZeros(std::size_t rowBytes, std::size_t rows) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<unsigned char> row(rowBytes, 0), chunk(1 << 16);
    ByteSet out;
    for (std::size_t y = 0; y < rows; ++y) {
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        // deflate may leave output pending whenever the 64 KiB chunk fills, so it is called again
        // until it returns with room to spare. The last row is finished with Z_FINISH; with rows 0
        // no stream is written at all.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, y + 1 == rows ? Z_FINISH : Z_NO_FLUSH);
            out.insert(out.end(), chunk.begin(), chunk.end() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

ByteSet withPngChunkBeforeEnd(ByteSet png, const char* type, const ByteSet& data,
                              std::uint32_t claimed) {
    ByteSet chunk;
    putPngChunk(chunk, type, data, claimed);
    // The last 12 bytes are taken to be the empty IEND chunk (length, type, CRC), so the new chunk
    // lands just before it.
    png.insert(png.end() - 12, chunk.begin(), chunk.end());
    return png;
}

ByteSet gifStart(unsigned screenWidth, unsigned screenHeight) {
    ByteSet out;
    putText(out, "GIF89a");
    putWord(out, screenWidth);
    putWord(out, screenHeight);
    // Flags 0x81 set a global colour table of 2^(1+1) = 4 colours; background index and aspect are
    // 0, then come red, green, blue and white.
    out.insert(out.end(), {0x81, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    return out;
}

void putGifFrame(ByteSet& out, unsigned width, unsigned height,
                 const std::vector<unsigned char>& indices) {
    // A graphic control extension with disposal 1 and a delay of 10 hundredths of a second, then
    // the image descriptor at left 0, top 0. No trailer is added; callers push 0x3B.
    out.insert(out.end(), {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0});
    putWord(out, width);
    putWord(out, height);
    out.push_back(0);
    const ByteSet data = gifImageData(indices);
    out.insert(out.end(), data.begin(), data.end());
}

// A BMP of `width` by `height` at `bitCount` bits with `compression`, `pixels` after the header
// (and a grey palette at 8 bits); `headerSize` and `offset` as given when not 0.
ByteSet bmpFile(std::int32_t width, std::int32_t height, unsigned bitCount, unsigned compression,
                const ByteSet& pixels, std::uint32_t headerSize = 40, std::uint32_t offset = 0) {
    // Only 8 bits gets a palette, 256 grey BGRA entries. The file size and the default offset
    // count a 40-byte information header, whatever headerSize claims.
    const std::uint32_t paletteBytes = bitCount == 8 ? 1024 : 0;
    ByteSet out{'B', 'M'};
    putLong(out, std::uint32_t(14 + 40 + paletteBytes + pixels.size()));
    putLong(out, 0);
    putLong(out, offset != 0 ? offset : 14 + 40 + paletteBytes);
    // Information header: its size, width, height (negative means top-down rows), one plane, bit
    // count, compression (1 is RLE8), image size, 2835 pixels per metre both ways and no colour
    // counts.
    putLong(out, headerSize);
    putLong(out, std::uint32_t(width));
    putLong(out, std::uint32_t(height));
    putWord(out, 1);
    putWord(out, bitCount);
    putLong(out, compression);
    putLong(out, std::uint32_t(pixels.size()));
    putLong(out, 2835);
    putLong(out, 2835);
    putLong(out, 0);
    putLong(out, 0);
    for (std::uint32_t i = 0; i < paletteBytes / 4; ++i) {
        const auto grey = static_cast<unsigned char>(i);
        out.insert(out.end(), {grey, grey, grey, 0});
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// An icon directory of `count` entries (of which `written` are present), each claiming
// `entryBytes` of image data at the directory's end, where `image` follows.
ByteSet iconFile(unsigned count, unsigned written, std::uint32_t entryBytes, const ByteSet& image) {
    // Reserved 0 and type 1 (icon). count may exceed written, leaving the directory shorter than
    // it claims.
    ByteSet out{0, 0, 1, 0};
    putWord(out, count);
    // Every written entry points at the same image right after the directory: 6 header bytes plus
    // 16 per entry, so 22 for one entry.
    const std::uint32_t imageAt = 6 + 16 * written;
    for (unsigned i = 0; i < written; ++i) {
        out.insert(out.end(), {0, 0, 0, 0});  // 256 by 256, no palette
        putWord(out, 1);
        putWord(out, 32);
        putLong(out, entryBytes);
        putLong(out, imageAt);
    }
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

// The BMP information header of an icon image (height counting the mask too), 32 bits, and
// `pixelBytes` zero bytes.
ByteSet iconBitmap(std::int32_t width, std::int32_t height, std::size_t pixelBytes) {
    // An icon bitmap's height counts both the image and its mask. The 14-byte file header is
    // dropped, leaving the 40-byte information header and the pixel bytes; iconBitmap(1, 1, 8) is
    // 48 bytes.
    ByteSet bmp = bmpFile(width, 2 * height, 32, 0, ByteSet(pixelBytes, 0));
    bmp.erase(bmp.begin(), bmp.begin() + 14);
    return bmp;
}

// A progressive JPEG of `width` by `height` with `extraScans` copies of its first scan's header,
// each without data, after its first scan.
ByteSet jpegWithScans(int width, int height, int extraScans) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 150));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    const ByteSet jpeg(data.begin(), data.end());
    const unsigned char scan[] = {0xFF, 0xDA};
    // Finds the first start-of-scan marker FF DA. Its big-endian segment length counts its own two
    // bytes, so headerEnd falls just past the scan header.
    const auto first = std::search(jpeg.begin(), jpeg.end(), scan, scan + 2);
    if (first == jpeg.end()) return jpeg;
    const std::size_t headerEnd =
        std::size_t(first - jpeg.begin()) + 2 + std::size_t((first[2] << 8) | first[3]);
    std::size_t next = headerEnd;
    // Walks the entropy-coded data to the next marker. FF followed by 00 is a stuffed byte, and FF
    // D0 to FF D7 are restart markers; both belong to the scan.
    while (next + 1 < jpeg.size() && !(jpeg[next] == 0xFF && jpeg[next + 1] != 0 &&
                                       (jpeg[next + 1] < 0xD0 || jpeg[next + 1] > 0xD7)))
        ++next;
    // The first scan with its data, then extraScans bare copies of its header, then the rest as
    // written.
    ByteSet out(jpeg.begin(), jpeg.begin() + long(next));
    for (int i = 0; i < extraScans; ++i)
        out.insert(out.end(), first, jpeg.begin() + long(headerEnd));
    out.insert(out.end(), jpeg.begin() + long(next), jpeg.end());
    return out;
}

// An 8-bit PCX of `width` by `height` in `runs` runs of 63 zero pixels (the densest coding there
// is), by default as many as the pixels need.
ByteSet pcxOfZeroRuns(unsigned width, unsigned height, std::uint64_t runs = UINT64_MAX) {
    // Lines are padded to an even byte count: width 3072 gives 3072, width 8001 would give 8002.
    const unsigned bytesPerLine = (width + 1) / 2 * 2;
    ByteSet out = pcxHeader(1, 1, 5, 8, int(bytesPerLine));
    // The header is built for 1 by 1, then its right and bottom edges are overwritten with width -
    // 1 and height - 1.
    out[8] = static_cast<unsigned char>((width - 1) & 0xFF);
    out[9] = static_cast<unsigned char>((width - 1) >> 8);
    out[10] = static_cast<unsigned char>((height - 1) & 0xFF);
    out[11] = static_cast<unsigned char>((height - 1) >> 8);
    // Each FF 00 pair is a run of 63 zeros, and these runs cross line ends. 3072 by 2048 needs
    // (6,291,456 + 62) / 63 = 99,865 runs, which is 199,730 bytes, and the last run goes 39 bytes
    // past the picture.
    const std::uint64_t needed = (std::uint64_t(bytesPerLine) * height + 62) / 63;
    for (std::uint64_t i = 0; i < std::min(runs, needed); ++i) out.insert(out.end(), {0xFF, 0});
    out.push_back(0x0C);
    out.resize(out.size() + 768, 0);
    return out;
}

}  // namespace

QImage sampleImage() {
    QImage image(4, 3, QImage::Format_RGB32);
    const auto indices = sampleIndices();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, kSampleColors[indices[y * 4 + x]]);
    return image;
}

ByteSet encodeWithQt(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (QByteArray(format) == "jpeg") writer.setQuality(100);
    writer.write(image);
    return ByteSet(data.begin(), data.end());
}

ByteSet encodeGif(int width, int height, const std::vector<GifFrame>& frames) {
    ByteSet out;
    putText(out, "GIF89a");
    putWord(out, unsigned(width));
    putWord(out, unsigned(height));
    out.insert(out.end(), {0x81, 0, 0});  // global table of 4 colours
    out.insert(out.end(), {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    // With more than one frame, the NETSCAPE2.0 application extension is added: sub-block 1 with a
    // loop count of 0, which repeats the animation without end.
    if (frames.size() > 1) {
        out.insert(out.end(), {0x21, 0xFF, 11});
        putText(out, "NETSCAPE2.0");
        out.insert(out.end(), {3, 1, 0, 0, 0});
    }
    // Every frame covers the whole screen from 0, 0; frame.indices must hold width × height
    // indices below 4.
    for (const GifFrame& frame : frames) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0});  // 100 ms, keep the frame
        out.push_back(0x2C);
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, unsigned(width));
        putWord(out, unsigned(height));
        out.push_back(0);
        const ByteSet data = gifImageData(frame.indices);
        out.insert(out.end(), data.begin(), data.end());
    }
    out.push_back(0x3B);
    return out;
}

ByteSet encodePcx8(int width, int height, const std::vector<unsigned char>& indices,
                   const std::vector<unsigned char>& palette, unsigned char version) {
    // The width is rounded up to an even byte count and the padding bytes stay zero: width 4 gives
    // 4, width 5 gives 6.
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

ByteSet encodePcx1(int width, int height, const std::vector<unsigned char>& bits) {
    // One bit per pixel, most significant bit first, with the byte count rounded up to even: width
    // 10 takes 2 bytes, and width 4 takes 1, rounded to 2.
    const int bytesPerLine = ((width + 7) / 8 + 1) / 2 * 2;
    std::vector<unsigned char> lines(std::size_t(bytesPerLine * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (bits[std::size_t(y * width + x)])
                lines[std::size_t(y * bytesPerLine + x / 8)] |= 0x80 >> (x % 8);
    ByteSet out = pcxHeader(width, height, 3, 1, bytesPerLine);
    const ByteSet runs = pcxRuns(lines, bytesPerLine);
    out.insert(out.end(), runs.begin(), runs.end());
    // A 1-bit picture gets no palette trailer.
    return out;
}

ByteSet animatedGif() {
    return encodeGif(2, 2, {GifFrame{{0, 1, 2, 3}}, GifFrame{{3, 2, 1, 0}}});
}

std::vector<NamedPicture> onePictureOfEachFormat() {
    const QImage sample = sampleImage();
    std::vector<unsigned char> gifIndices;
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

ByteSet pictureNamed(const std::string& name) {
    // Rebuilds every sample on each call; an unknown name gives empty bytes.
    for (const NamedPicture& picture : onePictureOfEachFormat())
        if (picture.name == name) return picture.bytes;
    return {};
}

std::vector<NamedPicture> picturesAtTheBudget() {
    return {
        {"png-3072x2048-grey-zeros", zeroGreyPng(3072, 2048)},
        {"png-3072x2048-rgba16-zeros",
         [] {
             // 16-bit RGBA is 8 bytes per pixel, so a row is 1 + 3072 × 8 = 24,577 bytes with its
             // filter byte.
             ByteSet bytes = pngHeader(3072, 2048, 16, 6);
             putPngChunk(bytes, "IDAT", deflatedZeros(1 + 3072 * 8, 2048));
             putPngChunk(bytes, "IEND", {});
             return bytes;
         }()},
        {"jpeg-3072x2048-100-scans", jpegWithScans(3072, 2048, 90)},
        {"bmp-3072x2048-rle8-end-at-once", bmpFile(3072, 2048, 8, 1, ByteSet{0, 1})},
        {"gif-3072x2048-screen",
         [] {
             ByteSet bytes = gifStart(3072, 2048);
             putGifFrame(bytes, 1, 1, {0});
             bytes.push_back(0x3B);
             return bytes;
         }()},
        {"pcx-3072x2048-zero-runs", pcxOfZeroRuns(3072, 2048)},
    };
}

// With large set, an icon directory with all 65535 entries written is added: 6 + 16 × 65535 =
// 1,048,566 bytes before its image.
std::vector<NamedPicture> oddHeaderPictures(bool large) {
    const ByteSet smallIcon = iconBitmap(1, 1, 8);
    const ByteSet png = pictureNamed("png");
    const ByteSet bmp = pictureNamed("bmp");
    const ByteSet jpeg = pictureNamed("jpeg");
    auto changed = [](ByteSet bytes, std::size_t at, std::initializer_list<unsigned char> values) {
        std::copy(values.begin(), values.end(), bytes.begin() + long(at));
        return bytes;
    };
    auto gif = [](unsigned screenWidth, unsigned frame, unsigned char codeSize) {
        ByteSet bytes = gifStart(screenWidth, 2048);
        putGifFrame(bytes, frame, frame, {0});
        // The image data for {0} is 5 bytes (2, 2, 0x44, 0x01, 0), so size - 5 is its minimum code
        // size byte.
        bytes[bytes.size() - 5] = codeSize;  // the first byte of the image data
        bytes.push_back(0x3B);
        return bytes;
    };
    const unsigned char jpegFrame[] = {0xFF, 0xC0};
    // Offset of the SOF0 marker FF C0. After the marker, two length bytes and a precision byte,
    // offset + 5 holds the height and then the width.
    const auto jpegFrameAt =
        std::size_t(std::search(jpeg.begin(), jpeg.end(), jpegFrame, jpegFrame + 2) - jpeg.begin());
    const ByteSet pcx1 = pictureNamed("pcx1");
    // In png, offset 16 is the width, 20 the height and 33 the length of the chunk after IHDR, and
    // no change recomputes a CRC. In bmp, 18 is the width, 22 the height, 28 the bit count and 46
    // the colours used. Bytes 1, 12, 0, 0, 0, 0xF8, 0xFF, 0xFF give width 3073 and height -2048.
    // In icons, 4 is the entry count and 18 the first entry's image offset. In pcx1, bytes 0x00,
    // 0x0C, 0xFF, 0x07 at 8 give right edge 3072 and bottom edge 2047, which is 3073 by 2048.
    std::vector<NamedPicture> pictures{
        {"png-width-2147483647", changed(png, 16, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"png-height-0", changed(png, 20, {0, 0, 0, 0})},
        {"png-chunk-length-4294967295", changed(png, 33, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"png-3073x2048-header",
         [] {
             // A 1-bit grey header of 3073 by 2048 over an IDAT holding a single one-byte row.
             ByteSet bytes = pngHeader(3073, 2048, 1, 0);
             putPngChunk(bytes, "IDAT", deflatedZeros(1, 1));
             putPngChunk(bytes, "IEND", {});
             return bytes;
         }()},
        {"gif-frame-65535-code-size-12", gif(4, 65535, 12)},
        {"gif-screen-3073x2048-code-size-0", gif(3073, 1, 0)},
        {"gif-no-frames",
         [] {
             ByteSet bytes = gifStart(65535, 1);
             bytes.push_back(0x3B);
             return bytes;
         }()},
        {"ico-entry-offset-4294967295", changed(pictureNamed("ico"), 18, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"cur-65535-entries", changed(pictureNamed("cur"), 4, {0xFF, 0xFF})},
        {"ico-bitmap-3073x2048", iconFile(1, 1, 40, iconBitmap(3073, 2048, 0))},
        {"bmp-width-minus-2147483648", changed(bmp, 18, {0, 0, 0, 0x80})},
        {"bmp-top-down-3073x2048", changed(bmp, 18, {1, 12, 0, 0, 0, 0xF8, 0xFF, 0xFF})},
        {"bmp-64-bits-4294967295-colours",
         changed(changed(bmp, 28, {64, 0}), 46, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"jpeg-65535x65535", changed(jpeg, jpegFrameAt + 5, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"jpeg-100-scans", jpegWithScans(16, 16, 90)},
        {"jpeg-101-scans", jpegWithScans(16, 16, 91)},
        {"pcx-bytes-per-line-65535", changed(pictureNamed("pcx8"), 66, {0xFF, 0xFF})},
        {"pcx-3073x2048-one-bit", changed(pcx1, 8, {0x00, 0x0C, 0xFF, 0x07})},
        {"pcx-3072x2048-zero-runs-short", pcxOfZeroRuns(3072, 2048, 1000)},
        {"ico-65535-entries-claimed", iconFile(65535, 1, 48, smallIcon)},
        {"bmp-offset-beyond-the-data", bmpFile(4, 3, 24, 0, ByteSet(48, 0), 40, 0xFFFFFF00)},
    };
    if (large) pictures.push_back({"ico-65535-entries", iconFile(65535, 65535, 48, smallIcon)});
    return pictures;
}

ByteSet zeroGreyPng(unsigned width, unsigned height) {
    ByteSet png = pngHeader(width, height, 8, 0);
    // 8-bit grey: each row is its filter byte plus width bytes.
    putPngChunk(png, "IDAT", deflatedZeros(std::size_t(width) + 1, height));
    putPngChunk(png, "IEND", {});
    return png;
}

ByteSet phonePhoto(bool progressive) {
    // A 4000 by 3000 pattern whose values change from pixel to pixel, written at quality 85 and
    // progressive if asked.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x * 7 % 256, y * 3 % 256, (x ^ y) % 256);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    writer.write(photo);
    return ByteSet(data.begin(), data.end());
}

std::vector<NamedPicture> decodeBombs(bool large) {
    const ByteSet png = pictureNamed("png");
    // A tEXt payload: keyword, zero separator, text.
    const ByteSet text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'};
    // The two PNG chunks claim lengths of 0x7FFFFF00 and 0x7FFFFFFF (the largest PNG allows) over
    // 9 bytes of data; the lowercase first letter marks quUx as ancillary. 30000 × 30000 RGBA at 8
    // bits would take 3,600,000,000 bytes, and the 24-bit BMP of that size 2,700,000,000, each
    // from a header alone.
    std::vector<NamedPicture> bombs{
        {"png-text-chunk-beyond-the-data", withPngChunkBeforeEnd(png, "tEXt", text, 0x7FFFFF00)},
        {"png-unknown-chunk-beyond-the-data", withPngChunkBeforeEnd(png, "quUx", text, 0x7FFFFFFF)},
        {"png-30000x30000-header-only",
         [] {
             ByteSet bytes = pngHeader(30000, 30000, 8, 6);
             putPngChunk(bytes, "IDAT", deflatedZeros(1, 1));
             putPngChunk(bytes, "IEND", {});
             return bytes;
         }()},
        {"png-8000x8000-zeros", zeroGreyPng(8000, 8000)},
        {"gif-screen-65535x65535",
         [] {
             ByteSet bytes = gifStart(65535, 65535);
             putGifFrame(bytes, 1, 1, {0});
             bytes.push_back(0x3B);
             return bytes;
         }()},
        {"gif-frame-65535x65535",
         [] {
             ByteSet bytes = gifStart(4, 3);
             putGifFrame(bytes, 65535, 65535, {0});
             bytes.push_back(0x3B);
             return bytes;
         }()},
        {"ico-entry-of-65535x65535", iconFile(1, 1, 0xFFFFFFFF, iconBitmap(65535, 65535, 0))},
        {"ico-png-entry-beyond-the-data",
         iconFile(1, 1, 0, withPngChunkBeforeEnd(png, "tEXt", text, 0x7FFFFF00))},
        {"bmp-header-size-4gb", bmpFile(4, 3, 24, 0, ByteSet(48, 0), 0xFFFFFFF0)},
        {"bmp-30000x30000-header-only", bmpFile(30000, 30000, 24, 0, ByteSet(16, 0))},
        {"bmp-8000x8000-rle8-end-at-once", bmpFile(8000, 8000, 8, 1, ByteSet{0, 1})},
        {"jpeg-200-scans", jpegWithScans(256, 256, 200)},
        {"pcx-65536x65536-header", pcxOfZeroRuns(65536, 65536, 64)},
    };
    // large adds 20000 full-screen 4 by 3 frames, 50000 empty scans over a 4000 by 4000 JPEG, and
    // an 8000 by 8000 PCX of (64,000,000 + 62) / 63 = 1,015,874 runs.
    if (large) {
        bombs.push_back({"gif-20000-frames", [] {
                             ByteSet bytes = gifStart(4, 3);
                             for (int i = 0; i < 20000; ++i)
                                 putGifFrame(bytes, 4, 3, std::vector<unsigned char>(12, 1));
                             bytes.push_back(0x3B);
                             return bytes;
                         }()});

        bombs.push_back({"jpeg-4000x4000-50000-scans", jpegWithScans(4000, 4000, 50000)});
        bombs.push_back({"pcx-8000x8000-zero-runs", pcxOfZeroRuns(8000, 8000)});
    }
    return bombs;
}

}  // namespace fixtures
