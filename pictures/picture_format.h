// Recognising a picture's format from its first eight bytes.
#pragma once

#include <cstddef>

#include "runtime/text.h"

namespace pictures {

enum class PictureFormat { None, Bmp, Jpeg, Png, Icon, Cursor, Gif, Pcx };

// Fewer than eight bytes, or a start that matches no known format, is no picture.
PictureFormat sniffPictureFormat(const unsigned char* data, std::size_t size);

inline PictureFormat sniffPictureFormat(const runtime::ByteSet& bytes) {
    return sniffPictureFormat(bytes.data(), bytes.size());
}

}  // namespace pictures
