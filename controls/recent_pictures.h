// RecentPictures: the last few still pictures decoded, by their bytes. Browsing a preset's rows
// back and forth shows the same few case pictures again and again; each is decoded once. Large
// pictures are not kept, so the cache never holds more than a few megabytes. A picture with
// transparent parts is kept composed over the background as well.
#pragma once

#include <QColor>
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

    // A picture with transparent parts as it is shown over a background colour, composed now
    // unless the same picture lately was over the same colour.
    QImage composedOver(const QImage& picture, const QColor& background);

  private:
    struct Entry {
        runtime::ByteSet bytes;
        QImage image;
    };
    struct Composed {
        qint64 pictureKey;  // the picture's cacheKey(): a new picture never has an old one's
        QRgb background;
        QImage image;
    };
    std::deque<Entry> m_entries;      // the most recent first
    std::deque<Composed> m_composed;  // the most recent first
};

}  // namespace controls
