/*
 * Checks the PCX reader against pictures the fixtures build: an 8-bit picture read through its
 * palette, a 1-bit one in black and white, runs longer than 63 bytes, damaged files and a huge
 * header over a few bytes. Each case hands the whole byte set to decode, and a null image is the
 * refusal the damaged cases expect.
 */
#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "pictures/pcx_decoder.h"

using pictures::decodePcx;

namespace {

QImage decode(const runtime::ByteSet& bytes) {
    return decodePcx(bytes.data(), bytes.size());
}

// Index i maps to the grey (i, i, i), so a decoded pixel's colour gives back its index; 768 bytes,
// the size of an 8-bit PCX palette trailer.
std::vector<unsigned char> greyPalette() {
    std::vector<unsigned char> palette;
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), 3, static_cast<unsigned char>(i));
    return palette;
}

TEST(PcxDecoder, ReadsEightBitPixelsThroughThePalette) {
    const runtime::ByteSet bytes = fixtures::pictureNamed("pcx8");
    const QImage image = decode(bytes);
    const QImage expected = fixtures::sampleImage();
    ASSERT_EQ(image.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            EXPECT_EQ(image.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

TEST(PcxDecoder, ReadsOneBitPixelsInBlackAndWhite) {
    const std::vector<unsigned char> bits{1, 0, 0, 1, 1, 1, 0, 0, 0, 1};
    const QImage image = decode(fixtures::encodePcx1(10, 1, bits));
    ASSERT_EQ(image.size(), QSize(10, 1));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(image.pixel(x, 0), bits[std::size_t(x)] ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
            << x;
}

TEST(PcxDecoder, LongRunsAndRunBytesAboveC0) {
    // 200 pixels of 0xC5 in one line: runs of 63 plus a rest, each value needing a run byte.
    const std::vector<unsigned char> indices(200, 0xC5);
    const QImage image = decode(fixtures::encodePcx8(200, 1, indices, greyPalette()));
    ASSERT_EQ(image.size(), QSize(200, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xC5, 0xC5, 0xC5));
    EXPECT_EQ(image.pixel(199, 0), qRgb(0xC5, 0xC5, 0xC5));
}

TEST(PcxDecoder, RefusesDamagedFiles) {
    // 4 by 3 of index 7: 128 header bytes, one run (0xC4, 7) per line, then the 0x0C marker and
    // 768 palette bytes, 903 bytes in all.
    const runtime::ByteSet good =
        fixtures::encodePcx8(4, 3, std::vector<unsigned char>(12, 7), greyPalette());
    ASSERT_FALSE(decode(good).isNull());

    auto damaged = [&](auto change) {
        runtime::ByteSet bytes = good;
        change(bytes);
        return decode(bytes);
    };
    EXPECT_TRUE(damaged([](auto& b) { b.resize(100); }).isNull()) << "short header";
    EXPECT_TRUE(damaged([](auto& b) { b.resize(b.size() - 1); }).isNull()) << "short palette";
    // size - 769 is the 0x0C marker in front of the 768 palette bytes.
    EXPECT_TRUE(damaged([](auto& b) { b[b.size() - 769] = 0; }).isNull()) << "no palette marker";
    EXPECT_TRUE(damaged([](auto& b) { b.erase(b.begin() + 128, b.begin() + 130); }).isNull())
        << "pixel data runs out";
    // Header byte 65 is the plane count, 66 and 67 the bytes per line, and 4 and 8 the low bytes
    // of the left and right edges.
    EXPECT_TRUE(damaged([](auto& b) { b[65] = 3; }).isNull()) << "three planes";
    EXPECT_TRUE(damaged([](auto& b) { b[66] = 1; }).isNull()) << "scan line shorter than width";
    EXPECT_TRUE(damaged([](auto& b) { b[8] = 0, b[4] = 5; }).isNull()) << "right before left";
    EXPECT_TRUE(decode({}).isNull());
}

TEST(PcxDecoder, AHugeImageFromAFewBytesIsRefusedBeforeAllocating) {
    runtime::ByteSet bytes = fixtures::encodePcx8(2, 2, {1, 2, 3, 4}, greyPalette());
    // Right edge 0xFFFE from left 0 gives width 65535, and bottom 0xFFFF from top 0 gives height
    // 65536; at one byte a pixel that is 4,294,901,760 bytes from a file of about 900.
    bytes[8] = 0xFE, bytes[9] = bytes[10] = bytes[11] = 0xFF;  // 65535 by 65536
    bytes[66] = bytes[67] = 0xFF;                              // 65535 bytes per line
    EXPECT_TRUE(decode(bytes).isNull());
}

}  // namespace
