// RecentPictures: the last few still pictures decoded, by their bytes. Browsing a preset's rows
// back and forth shows the same few case pictures again and again; each is decoded once. Large
// pictures are not kept, so the cache never holds more than a few megabytes.
#pragma once

#include <QImage>
#include <cstddef>
#include <deque>

#include "controls/picture_format.h"
#include "runtime/text.h"

namespace controls {

class RecentPictures {
  public:
    static constexpr std::size_t kCapacity = 8;
    static constexpr qsizetype kLargestKept = 1024 * 1024;  // bytes, of the file and of the image

    // The picture of these bytes, decoded now unless it is among the recent ones.
    QImage decoded(const runtime::ByteSet& bytes, PictureFormat format);

  private:
    struct Entry {
        runtime::ByteSet bytes;
        QImage image;
    };
    std::deque<Entry> m_entries;  // the most recent first
};

}  // namespace controls
