#include "runtime/distinct_texts.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace runtime {

// An open-addressing table of the kept texts' positions, at most half full: one allocation for
// the whole list instead of a node per text. Measured beside std::unordered_set<std::string_view>
// on lists of part names with a tenth repeated (Release, CPU time, one run): 1k names 0.044
// against 0.081 ms, which nobody feels; 100k names 12 against 31 ms, and the processor row fills
// its list twice, so the standard set would add some 38 ms (two frames) to an 80 ms click. A list
// has at most as many texts as a record set has records (a 32-bit count).
std::vector<Text> distinctTexts(std::vector<Text> texts) {
    std::size_t slotCount = 16;
    while (slotCount < 2 * texts.size()) slotCount *= 2;
    const std::size_t mask = slotCount - 1;
    std::vector<std::uint32_t> slots(slotCount, 0);  // kept position + 1; 0: free
    std::size_t kept = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::size_t slot = std::hash<std::string_view>{}(texts[i]) & mask;
        while (slots[slot] != 0 && texts[slots[slot] - 1] != texts[i]) slot = (slot + 1) & mask;
        if (slots[slot] != 0) continue;  // a repeat
        // Only kept positions are in the table: the text can move forward over a repeat.
        if (kept != i) texts[kept] = std::move(texts[i]);
        slots[slot] = std::uint32_t(++kept);
    }
    texts.resize(kept);
    return texts;
}

}  // namespace runtime
