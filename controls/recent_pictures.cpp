#include "controls/recent_pictures.h"

#include <algorithm>

#include "controls/picture_decoder.h"

namespace controls {

QImage RecentPictures::decoded(const runtime::ByteSet& bytes, PictureFormat format) {
    const auto found = std::ranges::find(m_entries, bytes, &Entry::bytes);
    if (found != m_entries.end()) {
        std::rotate(m_entries.begin(), found, found + 1);
        return m_entries.front().image;
    }
    QImage image = decodePicture(bytes, format);
    if (qsizetype(bytes.size()) > kLargestKept || image.sizeInBytes() > kLargestKept) return image;
    m_entries.push_front({bytes, image});
    if (m_entries.size() > kCapacity) m_entries.pop_back();
    return image;
}

}  // namespace controls
