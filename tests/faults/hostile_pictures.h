// Case pictures that a shop's catalogue should not hold but might: huge, cut short, or with a
// thousand frames. Each is the bytes of tp for one row of the hostile catalogue.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/text.h"

namespace faults {

struct HostilePicture {
    std::string name;  // the case's name (UTF-8; stored as GBK)
    runtime::ByteSet bytes;
    // Whether the picture box shows a picture; none where that is up to Qt's image readers (a
    // picture cut short may show its first part or nothing).
    std::optional<bool> shows;
};

// A 2560 x 2048 BMP of 32 bits per pixel: 20 MB. Its top left pixel is (10, 20, 30).
runtime::ByteSet twentyMegabyteBmp();

// A 64 x 48 GIF with a thousand frames, 100 ms apart, bands of colour moving on by one band each
// frame.
runtime::ByteSet thousandFrameGif();

// A black PNG of 30000 x 30000 pixels at 1 bit each, in about 100 KB: 112 MB as it is stored,
// 3.6 GB at 32 bits a pixel.
runtime::ByteSet decompressionBombPng();

// A 160 x 120 picture in every format the picture box reads, each cut to 60 % of its bytes; and
// the pictures above.
const std::vector<HostilePicture>& hostilePictures();

}  // namespace faults
