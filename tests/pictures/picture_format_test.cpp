/*
 * Checks sniffPictureFormat against a table of short byte strings, each paired with the format it
 * must report or None. Every SniffCase runs through the one parameterised test, and PrintTo gives
 * each case its label in gtest's output instead of raw bytes. The table covers each format's
 * opening bytes, icons and cursors with an image count of zero, GIF versions other than 87a and
 * 89a, PCX version, encoding and bit-depth combinations, inputs shorter than eight bytes, and a
 * start that matches two formats.
 */
#include <gtest/gtest.h>

#include "pictures/picture_format.h"

using pictures::PictureFormat;
using pictures::sniffPictureFormat;

namespace {

struct SniffCase {
    const char* what;
    runtime::ByteSet bytes;
    PictureFormat expected;
};

// gtest finds this overload by argument-dependent lookup, since it sits in the same namespace as
// SniffCase, and uses it to name the case in failure output.
void PrintTo(const SniffCase& c, std::ostream* os) {
    *os << c.what;
}

class PictureSniffing : public testing::TestWithParam<SniffCase> {};

// The label is streamed as well, so a failing case names itself even where the parameter print is
// cut short.
TEST_P(PictureSniffing, TheFirstEightBytesDecide) {
    EXPECT_EQ(sniffPictureFormat(GetParam().bytes), GetParam().expected) << GetParam().what;
}

using B = runtime::ByteSet;
using F = PictureFormat;

// The table shows the rules: any nonzero image count makes an icon or cursor, with 0,1 being 256
// read little-endian. 8-bit PCX is accepted at versions 0 and 5 but not 6, and only when
// run-length coded. 1-bit PCX is accepted only at version 3. Seven bytes are rejected even when
// they match the start of a format.
INSTANTIATE_TEST_SUITE_P(
    Formats, PictureSniffing,
    testing::Values(
        SniffCase{"bmp", B{0x42, 0x4D, 0, 0, 0, 0, 0, 0}, F::Bmp},
        SniffCase{"jpeg", B{0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0}, F::Jpeg},
        SniffCase{"png", B{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, F::Png},
        SniffCase{"icon", B{0, 0, 1, 0, 1, 0, 0, 0}, F::Icon},
        SniffCase{"icon, count in the high byte", B{0, 0, 1, 0, 0, 1, 0, 0}, F::Icon},
        SniffCase{"icon without images", B{0, 0, 1, 0, 0, 0, 9, 9}, F::None},
        SniffCase{"cursor", B{0, 0, 2, 0, 2, 0, 0, 0}, F::Cursor},
        SniffCase{"cursor without images", B{0, 0, 2, 0, 0, 0, 0, 0}, F::None},
        SniffCase{"gif87a", B{'G', 'I', 'F', '8', '7', 'a', 0, 0}, F::Gif},
        SniffCase{"gif89a", B{'G', 'I', 'F', '8', '9', 'a', 0, 0}, F::Gif},
        SniffCase{"gif88a", B{'G', 'I', 'F', '8', '8', 'a', 0, 0}, F::None},
        SniffCase{"pcx 8 bit, version 5", B{0x0A, 5, 1, 8, 0, 0, 0, 0}, F::Pcx},
        SniffCase{"pcx 8 bit, version 0", B{0x0A, 0, 1, 8, 0, 0, 0, 0}, F::Pcx},
        SniffCase{"pcx 8 bit, version 6", B{0x0A, 6, 1, 8, 0, 0, 0, 0}, F::None},
        SniffCase{"pcx unencoded", B{0x0A, 5, 0, 8, 0, 0, 0, 0}, F::None},
        SniffCase{"pcx 1 bit, version 3", B{0x0A, 3, 1, 1, 0, 0, 0, 0}, F::Pcx},
        SniffCase{"pcx 1 bit, version 5", B{0x0A, 5, 1, 1, 0, 0, 0, 0}, F::None},
        SniffCase{"pcx 4 bit", B{0x0A, 5, 1, 4, 0, 0, 0, 0}, F::None},
        SniffCase{"seven bytes of bmp", B{0x42, 0x4D, 0, 0, 0, 0, 0}, F::None},
        SniffCase{"seven bytes of png", B{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A}, F::None},
        SniffCase{"empty", B{}, F::None},
        SniffCase{"text", B{'<', 'h', 't', 'm', 'l', '>', ' ', ' '}, F::None},
        // The order decides between overlapping starts: "BM" comes before everything else.
        SniffCase{"bmp bytes that go on like a gif", B{0x42, 0x4D, 'F', '8', '9', 'a', 0, 0},
                  F::Bmp}));

}  // namespace
