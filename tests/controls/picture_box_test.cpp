/*
 * Checks PictureBox, a framed widget that turns a byte set into a shown image. The tests cover
 * natural sizes, exact pixels, truncated and unknown bytes, alpha over the background colour,
 * cut-off painting, animation and peak memory while decoding. Each test drives the box only
 * through setPicture and setBackgroundColor, then reads back picture(), hasPicture(), shownImage()
 * or a grab() of the widget. A rule that recurs is that picture() hands back exactly the bytes
 * given, even when nothing decodes. The memory tests wrap setPicture in peakGrowthKb and compare
 * the growth with a fixed allowance beyond the shown image.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "controls/picture_box.h"
#include "pictures/picture_budget.h"
#include "pictures/picture_decoder.h"
#include "picture_fixtures.h"
#include "tests/support/process_memory.h"

using controls::PictureBox;

namespace {

// What a picture may cost beyond the image it shows.
constexpr long kDecodeBudgetBeyondImageKb = 64 * 1024;

// The growth of the peak resident memory (VmHWM) while `action` runs: the peak is reset to the
// resident size first, so earlier tests do not hide it.
template <typename Action>
long peakGrowthKb(Action action) {
    // The peak has to be reset before the baseline is read; otherwise a larger peak left by an
    // earlier test would swallow this one and the growth would read as zero or less.
    EXPECT_TRUE(testsupport::resetPeakResident());
    const long before = long(testsupport::residentBytes() / 1024);
    // Only what `action` allocates between the two readings counts, so callers put nothing but the
    // decode inside it.
    action();
    return long(testsupport::peakResidentBytes() / 1024) - before;
}

// Gives an empty set when the file cannot be opened, so a missing fixture shows up as a size
// mismatch rather than a crash.
runtime::ByteSet fixtureFile(const char* name) {
    QFile file(QStringLiteral(CONTROLS_FIXTURES_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return runtime::ByteSet(data.begin(), data.end());
}

class PictureBoxTest : public testing::Test {
  protected:
    // The 1-pixel sunken panel makes contentsRect() smaller than the widget, so the tests locate
    // the picture through contentsRect() instead of the widget's corner.
    PictureBoxTest() {
        box.resize(195, 195);
        box.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box.setLineWidth(1);
    }
    PictureBox box;
};

// The jpeg fixture is the sample scaled to 16x12 and the animated gif is 2x2; every other format
// encodes the 4x3 sample itself.
TEST_F(PictureBoxTest, ShowsOnePictureOfEachFormatAtItsNaturalSize) {
    const QImage sample = fixtures::sampleImage();
    for (const auto& [name, bytes] : fixtures::onePictureOfEachFormat()) {
        box.setPicture(bytes);
        EXPECT_TRUE(box.hasPicture()) << name;
        EXPECT_EQ(box.picture(), bytes) << name;
        const QImage shown = box.shownImage();
        if (name == "jpeg") {
            EXPECT_EQ(shown.size(), QSize(16, 12));
        } else if (name == "gif-animated") {
            EXPECT_EQ(shown.size(), QSize(2, 2));
        } else {
            EXPECT_EQ(shown.size(), sample.size()) << name;
        }
    }
}

// Only formats that keep the sample's colours exactly are listed: jpeg is lossy, and the gif and
// pcx1 fixtures encode other pixels.
TEST_F(PictureBoxTest, LosslessFormatsKeepEveryPixel) {
    const QImage sample = fixtures::sampleImage();
    for (const char* name : {"bmp", "png", "ico", "cur", "pcx8"}) {
        box.setPicture(fixtures::pictureNamed(name));
        // Converting to RGB32 makes the alpha of the ARGB-encoded png, ico and cur fixtures 255,
        // like the sample's, so only the colours are compared.
        const QImage shown = box.shownImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), sample.size()) << name;
        for (int y = 0; y < sample.height(); ++y)
            for (int x = 0; x < sample.width(); ++x)
                EXPECT_EQ(shown.pixel(x, y), sample.pixel(x, y)) << name << " " << x << "," << y;
    }
}

// Checks that whatever the box keeps from earlier decodes does not change how a picture looks when
// it is shown again.
TEST_F(PictureBoxTest, APictureShownAgainLooksAsItDidAtFirst) {
    // More pictures than the box keeps decoded, shown in turn, twice, with a broken one between.
    std::vector<std::pair<runtime::ByteSet, QImage>> first;
    for (const auto& [name, bytes] : fixtures::onePictureOfEachFormat()) {
        box.setPicture(bytes);
        first.emplace_back(bytes, box.shownImage());
    }
    for (const auto& [bytes, image] : first) {
        // Nine bytes is too few for any fixture to decode, so a failed decode comes between each
        // pair of good ones.
        box.setPicture(runtime::ByteSet(bytes.begin(), bytes.begin() + 9));
        box.setPicture(bytes);
        box.setPicture(bytes);
        EXPECT_EQ(box.shownImage().convertToFormat(QImage::Format_RGB32),
                  image.convertToFormat(QImage::Format_RGB32));
    }
}

// Every prefix, from empty up to one byte short of the whole, must be set, read back and painted
// without a crash.
TEST_F(PictureBoxTest, EveryTruncationOfEveryFormatIsSafe) {
    for (const auto& [name, bytes] : fixtures::onePictureOfEachFormat()) {
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const runtime::ByteSet cut(bytes.begin(), bytes.begin() + long(size));
            box.setPicture(cut);
            EXPECT_EQ(box.picture(), cut);
            // Below 8 bytes no format may show, and a pcx cut anywhere must show nothing; other
            // formats may show part of a cut picture, so they are not checked.
            if (size < 8 || name.rfind("pcx", 0) == 0) {
                EXPECT_FALSE(box.hasPicture()) << name << " cut to " << size;
            }
            box.grab();  // paints whatever decoded
        }
    }
}

TEST_F(PictureBoxTest, NoPictureForUnknownOrShortBytesOrEmptyBytes) {
    box.setPicture(fixtures::pictureNamed("png"));
    ASSERT_TRUE(box.hasPicture());
    // A 7-byte and a 10-byte set that open with the same two bytes, plain text, and an empty set
    // each clear the png shown before.
    for (const runtime::ByteSet& bytes :
         {runtime::ByteSet{}, runtime::ByteSet{0x42, 0x4D, 0, 0, 0, 0, 0},
          runtime::ByteSet{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
          runtime::ByteSet{0x42, 0x4D, 1, 2, 3, 4, 5, 6, 7, 8}}) {
        box.setPicture(bytes);
        EXPECT_FALSE(box.hasPicture());
        EXPECT_EQ(box.picture(), bytes);
    }
}

TEST_F(PictureBoxTest, PngAlphaIsCompositedOverTheBackground) {
    QImage image(4, 1, QImage::Format_ARGB32);
    const int alphas[] = {0, 128, 254, 255};
    // Alpha runs 0, 128, 254 and 255, so the box must cover fully transparent, half, nearly opaque
    // and opaque pixels.
    for (int x = 0; x < 4; ++x) image.setPixel(x, 0, qRgba(200, 100, 50, alphas[x]));
    box.setBackgroundColor(QColor(10, 20, 30));
    box.setPicture(fixtures::encodeWithQt(image, "png"));
    const QImage shown = box.shownImage();
    ASSERT_EQ(shown.size(), QSize(4, 1));
    // Each channel is expected to be colour*a/255 + background*(255-a)/255, truncated; for red at
    // a=128 that is 200*128/255 + 10*127/255 = 100.39 + 4.98 = 105.37, giving 105.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(shown.pixel(1, 0), qRgb(105, 60, 40));   // 105.37, 60.16, 40.04
    EXPECT_EQ(shown.pixel(2, 0), qRgb(199, 99, 49));   // 199.25, 99.69, 49.92: truncated
    EXPECT_EQ(shown.pixel(3, 0), qRgb(200, 100, 50));  // opaque: as it is

    // Changing only the background must recompose the shown image without a new setPicture.
    box.setBackgroundColor(QColor(0, 0, 0));
    EXPECT_EQ(box.shownImage().pixel(0, 0), qRgb(0, 0, 0)) << "follows the background";

    // Shown again after another picture, over either background: composed over the one it has.
    const runtime::ByteSet bytes = box.picture();
    box.setPicture(fixtures::pictureNamed("png"));
    box.setPicture(bytes);
    // Over black the background adds nothing, so red at a=128 is 200*128/255 = 100.39, giving 100.
    EXPECT_EQ(box.shownImage().pixel(1, 0), qRgb(100, 50, 25));  // 100.39, 50.20, 25.10
    box.setBackgroundColor(QColor(10, 20, 30));
    EXPECT_EQ(box.shownImage().pixel(0, 0), qRgb(10, 20, 30));
    // Setting the first background back again must restore the first results exactly.
    EXPECT_EQ(box.shownImage().pixel(1, 0), qRgb(105, 60, 40));
}

TEST_F(PictureBoxTest, ALargePictureIsCutOffNotScaled) {
    // Each pixel's red and green equal its x and y while they are under 256, so the painted corner
    // pixels prove whether the image was scaled.
    QImage large(300, 260, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) large.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    box.setPicture(fixtures::encodeWithQt(large, "bmp"));
    const QImage painted = box.grab().toImage();
    const QRect client = box.contentsRect();
    // The picture's origin sits on the top-left of the contents, and the bottom-right of the
    // contents shows the pixel at that same offset, not a scaled one.
    EXPECT_EQ(painted.pixel(client.topLeft()), qRgb(0, 0, 77));
    EXPECT_EQ(painted.pixel(client.bottomRight()),
              qRgb(client.width() - 1, client.height() - 1, 77));
}

TEST_F(PictureBoxTest, ASmallPictureSitsTopLeftOnTheBackground) {
    box.setBackgroundColor(QColor(1, 2, 3));
    box.setPicture(fixtures::pictureNamed("bmp"));
    const QImage painted = box.grab().toImage();
    const QPoint origin = box.contentsRect().topLeft();
    // The sample's top-left pixel is red; (4,0) and (0,3) lie just past its 4x3 extent, so they
    // must show the background.
    EXPECT_EQ(painted.pixel(origin), qRgb(255, 0, 0));
    EXPECT_EQ(painted.pixel(origin + QPoint(4, 0)), qRgb(1, 2, 3));
    EXPECT_EQ(painted.pixel(origin + QPoint(0, 3)), qRgb(1, 2, 3));
}

TEST_F(PictureBoxTest, PicturesBeyondTheDecodeBudgetShowNothingAndCostLittle) {
    // The first was found by fuzzing: a text chunk claiming 1.9 GB in a 303-byte PNG.
    std::vector<fixtures::NamedPicture> bombs{
        {"png-oversized-text-chunk.png", fixtureFile("png-oversized-text-chunk.png")}};
    // The exact size confirms the file was read; an unreadable file would give zero.
    ASSERT_EQ(bombs.front().bytes.size(), 303u);
    for (auto& bomb : fixtures::decodeBombs()) bombs.push_back(std::move(bomb));
    for (const auto& [name, bytes] : bombs) {
        const long growth = peakGrowthKb([&] { box.setPicture(bytes); });
        EXPECT_FALSE(box.hasPicture()) << name;
        EXPECT_EQ(box.picture(), bytes) << name;
        // The allowance is 64 MB here with nothing added for an image, because none is shown.
        EXPECT_LE(growth, kDecodeBudgetBeyondImageKb) << name;
        box.grab();
    }
}

TEST_F(PictureBoxTest, PicturesAtTheEdgeOfTheBudgetShowWithinIt) {
    // Each frees what the one before it took, so that its own peak is measured.
    for (const auto& [name, bytes] : fixtures::picturesAtTheBudget()) {
        const long growth = peakGrowthKb([&] { box.setPicture(bytes); });
        const QImage shown = box.shownImage();
        // Every fixture in this set is expected to decode at 3072x2048.
        EXPECT_EQ(shown.size(), QSize(3072, 2048)) << name;
        // Here the allowance is the shown image's own size in KB plus the 64 MB.
        EXPECT_LE(growth, shown.sizeInBytes() / 1024 + kDecodeBudgetBeyondImageKb) << name;
        // Clearing the picture lets the next fixture start from the lower resident size that
        // peakGrowthKb reads as its baseline.
        box.setPicture({});
    }
}

TEST_F(PictureBoxTest, APhonePhotoBeyondTheBudgetShowsItsCornerDecodedAlone) {
    const runtime::ByteSet photo = fixtures::phonePhoto();
    // The reference copy is decoded by Qt outside the measured action; peakGrowthKb resets the
    // peak first, so this decode is not counted.
    const QImage whole = QImage::fromData(photo.data(), int(photo.size()), "jpeg")
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(whole.size(), QSize(4000, 3000));
    // The photo must be over the budget for the corner-only decode to be what is being tested.
    ASSERT_FALSE(pictures::withinDecodeBudget(photo, pictures::PictureFormat::Jpeg));

    const long growth = peakGrowthKb([&] { box.setPicture(photo); });
    const QRect client = box.contentsRect();
    QImage shown = box.shownImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), client.size());
    // The shown image must be exactly the photo's top-left region, the size of the contents rect.
    EXPECT_EQ(shown, whole.copy(QRect(QPoint(0, 0), client.size())));
    // The allowance has nothing added for the image, so even the corner's own pixels must fit in
    // the 64 MB.
    EXPECT_LE(growth, kDecodeBudgetBeyondImageKb);
    const QImage painted = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(painted.copy(client), shown);

    // A larger box shows a larger corner (a hidden box hears of its size when it is painted).
    box.resize(400, 300);
    // Painting is what tells the box its new size, so grab() comes before reading the larger
    // corner.
    box.grab();
    shown = box.shownImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, whole.copy(QRect(QPoint(0, 0), box.contentsRect().size())));

    // A progressive JPEG is decoded whole whatever part is asked for: still nothing.
    const runtime::ByteSet progressive = fixtures::phonePhoto(true);
    // The progressive photo is expected to fail outright rather than decode whole, and still to
    // stay within the 64 MB allowance.
    const long progressiveGrowth = peakGrowthKb([&] { box.setPicture(progressive); });
    EXPECT_FALSE(box.hasPicture());
    EXPECT_LE(progressiveGrowth, kDecodeBudgetBeyondImageKb);
}

TEST_F(PictureBoxTest, OddHeadersCostNoMoreThanTheBudget) {
    // Sizes, counts and lengths at the limits of their fields: some show, none costs more.
    for (const auto& [name, bytes] : fixtures::oddHeaderPictures()) {
        const long growth = peakGrowthKb([&] { box.setPicture(bytes); });
        const QImage shown = box.shownImage();
        // The product is taken in 64 bits so that width times height cannot overflow int on large
        // headers.
        EXPECT_LE(shown.width() * qint64(shown.height()), pictures::kMostPicturePixels) << name;
        EXPECT_LE(growth, shown.sizeInBytes() / 1024 + kDecodeBudgetBeyondImageKb) << name;
        box.grab();
        box.setPicture({});
    }
}

// The fixture has two 2x2 frames of 100 ms each, so a new frame should appear well within the 2000
// ms that qWaitFor polls for.
TEST_F(PictureBoxTest, AnimatedGifPlays) {
    box.setPicture(fixtures::animatedGif());
    ASSERT_TRUE(box.isAnimated());
    const QImage first = box.shownImage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.shownImage() != first; }, 2000));
    // An empty set must stop the animation as well as clear the picture.
    box.setPicture({});
    EXPECT_FALSE(box.isAnimated());
    EXPECT_FALSE(box.hasPicture());
}

}  // namespace
