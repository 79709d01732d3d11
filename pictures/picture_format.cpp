/*
 * Sniffs a picture's format from its first eight bytes by testing each format's signature in turn,
 * and returns the first that matches.
 */
#include "pictures/picture_format.h"

namespace pictures {

namespace {

constexpr std::size_t kSniffedBytes = 8;

bool isIconDirectory(const unsigned char* b, unsigned char type) {
    // The image count is little-endian in bytes 4 and 5, so byte 4 = 2 and byte 5 = 1 give 258; a
    // directory of zero images is neither an icon nor a cursor.
    const unsigned imageCount = b[4] | (b[5] << 8);
    return b[0] == 0 && b[1] == 0 && b[2] == type && b[3] == 0 && imageCount != 0;
}

bool isGif(const unsigned char* b) {
    return b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8' &&
           (b[4] == '7' || b[4] == '9') && b[5] == 'a';
}

bool isPcx(const unsigned char* b) {
    const unsigned char version = b[1], encoding = b[2], bitsPerPixel = b[3];
    if (b[0] != 0x0A || encoding != 1) return false;
    // Version 5 with 8 bits per pixel passes, and so does version 3 with 1 bit; version 5 with 1
    // bit does not.
    return (version <= 5 && bitsPerPixel == 8) || (version == 3 && bitsPerPixel == 1);
}

}  // namespace

PictureFormat sniffPictureFormat(const unsigned char* b, std::size_t size) {
    // Eight bytes cover every helper's reads, the furthest of which is byte 5.
    if (b == nullptr || size < kSniffedBytes) return PictureFormat::None;
    if (b[0] == 0x42 && b[1] == 0x4D) return PictureFormat::Bmp;
    if (b[0] == 0xFF && b[1] == 0xD8) return PictureFormat::Jpeg;
    if (b[0] == 0x89 && b[1] == 0x50 && b[2] == 0x4E && b[3] == 0x47) return PictureFormat::Png;
    if (isIconDirectory(b, 1)) return PictureFormat::Icon;
    if (isIconDirectory(b, 2)) return PictureFormat::Cursor;
    if (isGif(b)) return PictureFormat::Gif;
    if (isPcx(b)) return PictureFormat::Pcx;
    return PictureFormat::None;
}

}  // namespace pictures
