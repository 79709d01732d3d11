#include "runtime/distinct_texts.h"

#include <string_view>
#include <unordered_set>

namespace runtime {

std::vector<Text> distinctTexts(std::vector<Text> texts) {
    std::vector<bool> first(texts.size());
    {
        std::unordered_set<std::string_view> seen(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) first[i] = seen.insert(texts[i]).second;
    }
    // The views are gone: the kept texts can move forward in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!first[i]) continue;
        if (kept != i) texts[kept] = std::move(texts[i]);
        ++kept;
    }
    texts.resize(kept);
    return texts;
}

}  // namespace runtime
