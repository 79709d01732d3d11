// Our own PCX reader: run-length encoded, 8 bits per pixel with the 256-colour palette at the end
// of the file, or 1 bit per pixel in black and white. Anything else, and any file whose header,
// pixel data or palette is short or inconsistent, or whose size is beyond the decode budget,
// gives a null image.
#pragma once

#include <QImage>
#include <cstddef>

namespace pictures {

QImage decodePcx(const unsigned char* data, std::size_t size);

}  // namespace pictures
