// Small pictures of every format the picture box reads, made in code: Qt's writers for BMP,
// JPEG, PNG, icons and cursors, our own writers for GIF and PCX.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "runtime/text.h"

namespace fixtures {

using runtime::ByteSet;

// A 4 by 3 picture of six plain colours: red, green, blue / yellow, black, white; the
// third row repeats the first.
QImage sampleImage();

ByteSet encodeWithQt(const QImage& image, const char* format);

struct GifFrame {
    std::vector<unsigned char> indices;  // one palette index per pixel, rows from the top
};
// A GIF of `width` by `height` with a four-colour palette (red, green, blue, white) and one
// frame per entry, 100 ms apart, looping forever when there are several.
ByteSet encodeGif(int width, int height, const std::vector<GifFrame>& frames);

// 8 bits per pixel, run-length coded, with `palette` (256 RGB triples) at the end.
ByteSet encodePcx8(int width, int height, const std::vector<unsigned char>& indices,
                   const std::vector<unsigned char>& palette, unsigned char version = 5);
// 1 bit per pixel, version 3: `bits` holds one 0/1 per pixel.
ByteSet encodePcx1(int width, int height, const std::vector<unsigned char>& bits);

// One picture of each format, named by its format, all showing sampleImage() (the GIF and PCX
// fixtures show it through their palettes).
struct NamedPicture {
    std::string name;
    ByteSet bytes;
};
std::vector<NamedPicture> onePictureOfEachFormat();

ByteSet pictureNamed(const std::string& name);

ByteSet animatedGif();

// Pictures that cost far more to decode than they weigh: headers, chunks, directories and scans
// that claim much more than the bytes hold or than a picture box needs. Each is named by its
// format and what it claims; none should show, and none may cost more than the decode budget.
// `large` adds the bombs of a megabyte or more (kept out of the fuzz seeds).
std::vector<NamedPicture> decodeBombs(bool large = true);

// A phone photo of a case: a 4000 by 3000 JPEG (12 Mpixel, twice the pixel budget) in one
// sequential scan, or progressive.
ByteSet phonePhoto(bool progressive = false);

// Pictures at the edge of the decode budget (3072 by 2048, the most JPEG scans) that cost the
// most to decode for their format: they show, within the budget.
std::vector<NamedPicture> picturesAtTheBudget();

// Pictures of every format with sizes, counts and lengths at the limits of their fields, for the
// fuzz seeds: they decode or not, but each within the budget. `large` adds those of a megabyte.
std::vector<NamedPicture> oddHeaderPictures(bool large = true);

// A PNG of `width` by `height` 8-bit grey pixels, every one 0, compressed as well as zlib can.
ByteSet zeroGreyPng(unsigned width, unsigned height);

}  // namespace fixtures
