// The picture box given the hostile catalogue's case pictures: 20 MB, cut short in every format,
// a thousand frames, a few bytes that unpack to gigabytes. It shows what it can, in bounded
// memory, and never crashes.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/picture_box.h"
#include "tests/faults/hostile_pictures.h"
#include "tests/support/process_memory.h"

namespace {

using controls::PictureBox;

constexpr std::size_t kMegabyte = 1024 * 1024;

class HostilePictureBox : public testing::Test {
  protected:
    HostilePictureBox() {
        box.resize(195, 195);
        box.show();
    }
    PictureBox box;
};

TEST_F(HostilePictureBox, ShowsWhatItCanOfEachAndPaintsIt) {
    for (const auto& picture : faults::hostilePictures()) {
        box.setPicture(picture.bytes);
        EXPECT_TRUE(box.picture() == picture.bytes) << picture.name;
        if (picture.shows) {
            EXPECT_EQ(box.hasPicture(), *picture.shows) << picture.name;
        }
        box.grab();
        QTest::qWait(20);  // a few frames of an animation
    }
    box.setPicture({});
    EXPECT_FALSE(box.hasPicture());
}

TEST_F(HostilePictureBox, TwentyMegabytesShowTheirTopLeftCorner) {
    box.setPicture(faults::twentyMegabyteBmp());
    ASSERT_TRUE(box.hasPicture());
    EXPECT_EQ(box.shownImage().size(), QSize(2560, 2048));
    const QImage painted = box.grab().toImage();
    EXPECT_EQ(painted.pixel(box.contentsRect().topLeft()), qRgb(10, 20, 30));
}

TEST_F(HostilePictureBox, AThousandFramesPlayInBoundedMemory) {
    box.setPicture(faults::thousandFrameGif());
    ASSERT_TRUE(box.isAnimated());
    QTest::qWait(300);
    const std::size_t before = testsupport::residentBytes();
    QImage last = box.shownImage();
    int changes = 0;
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(20);
        if (box.shownImage() != last) ++changes;
        last = box.shownImage();
    }
    EXPECT_GE(changes, 10);  // 100 ms a frame
    EXPECT_LT(testsupport::residentBytes(), before + 32 * kMegabyte);
}

// A few hundred kilobytes of PNG that unpack to 30000 x 30000 pixels: no picture, and the memory
// in use does not follow the picture's size.
TEST_F(HostilePictureBox, ADecompressionBombShowsNothingAndCostsLittle) {
    const runtime::ByteSet bomb = faults::decompressionBombPng();
    EXPECT_LT(bomb.size(), 1 * kMegabyte);
    const std::size_t before = testsupport::residentBytes();
    box.setPicture(bomb);
    EXPECT_FALSE(box.hasPicture());
    box.grab();
    EXPECT_LT(testsupport::peakResidentBytes(), before + 512 * kMegabyte);
}

}  // namespace
