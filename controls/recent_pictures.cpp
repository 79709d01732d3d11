/*
 * Keeps two lists, most recent first: decoded pictures by their bytes, and composed pictures by
 * picture key and colour. A hit moves to the front. A miss is computed and kept at the front
 * unless too large, and the oldest entry is dropped past eight.
 */
#include "controls/recent_pictures.h"

#include <algorithm>

#include "controls/picture_decoder.h"

namespace controls {

QImage RecentPictures::decoded(const runtime::ByteSet& bytes, PictureFormat format) {
    const auto found = std::ranges::find(m_entries, bytes, &Entry::bytes);
    if (found != m_entries.end()) {
        // Rotating the found entry to the front keeps the rest in their order.
        std::rotate(m_entries.begin(), found, found + 1);
        return m_entries.front().image;
    }
    QImage image = decodePicture(bytes, format);
    // A large file or image is returned without being kept, and the list is left as it was.
    if (qsizetype(bytes.size()) > kLargestKept || image.sizeInBytes() > kLargestKept) return image;
    m_entries.push_front({bytes, image});
    if (m_entries.size() > kCapacity) m_entries.pop_back();
    return image;
}

QImage RecentPictures::composedOver(const QImage& picture, const QColor& background) {
    const auto found = std::ranges::find_if(m_composed, [&](const Composed& composed) {
        return composed.pictureKey == picture.cacheKey() &&
               composed.background == background.rgba();
    });
    if (found != m_composed.end()) {
        std::rotate(m_composed.begin(), found, found + 1);
        return m_composed.front().image;
    }
    QImage image = compositeOverBackground(picture, background);
    if (image.sizeInBytes() > kLargestKept) return image;
    m_composed.push_front({picture.cacheKey(), background.rgba(), image});
    if (m_composed.size() > kCapacity) m_composed.pop_back();
    return image;
}

}  // namespace controls
