// The decode budget of a picture: what the picture box may spend on turning bytes into an image.
// A picture whose header claims more than the budget, or whose structure claims bytes the data
// does not hold, is refused before any reader allocates for it, and shows nothing.
//
// Qt's readers already refuse a final image above QImageReader::allocationLimit(); they do not
// bound what a reader allocates on the way (a PNG chunk is read whole, whatever length it
// claims) nor the CPU a small file can ask for (a huge area of zeros, thousands of JPEG scans).
// The checks here are those the libraries do not make, kept to the few fields that decide it.
#pragma once

#include <QSize>
#include <cstddef>

#include "pictures/picture_format.h"
#include "runtime/text.h"

namespace pictures {

// At most this many pixels (6 Mpixel, 3072 by 2048, 24 MB at 32 bits): decoding and compositing
// such a picture stays within 64 MB beyond the image and 200 ms of CPU in every format.
constexpr long long kMostPicturePixels = 3072LL * 2048;
// Each scan of a progressive JPEG passes over the whole picture; ordinary files have about ten.
constexpr int kMostJpegScans = 100;
// An animation plays at most this many frames (each within the pixel budget).
constexpr int kMostGifFrames = 1000;

bool withinPixelBudget(long long width, long long height);

// Whether the picture may be decoded: its structure holds what it claims and its size, as its
// header gives it, is within the pixel budget. PCX is checked by its own reader.
bool withinDecodeBudget(const runtime::ByteSet& bytes, PictureFormat format);

// Whether the top-left corner of this size may be decoded on its own from a picture beyond the
// pixel budget. Only a JPEG of one sequential scan is read row by row (Qt's reader then stops
// below the corner, and libjpeg holds a few rows, not the picture); the whole width of every row
// down to the corner is decoded, and that must be within the budget.
bool cornerWithinDecodeBudget(const runtime::ByteSet& bytes, PictureFormat format, QSize corner);

}  // namespace pictures
