#include "quotation/distinct_texts.h"

#include <string_view>
#include <unordered_set>

namespace quotation {

std::vector<runtime::Text> distinctTexts(const std::vector<runtime::Text>& texts) {
    std::vector<runtime::Text> kept;
    kept.reserve(texts.size());
    std::unordered_set<std::string_view> seen;
    seen.reserve(texts.size());
    for (const runtime::Text& text : texts) {
        // The views point into `texts`, which is left untouched until the end.
        if (seen.insert(text).second) kept.push_back(text);
    }
    return kept;
}

}  // namespace quotation
