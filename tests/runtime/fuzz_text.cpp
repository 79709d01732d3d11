// libFuzzer target: the text operations on arbitrary bytes. Besides the sanitizers' checks it
// verifies what must hold for any input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/text.h"

namespace {

void check(bool condition) {
    // Aborting makes libFuzzer record the input as a crash.
    if (!condition) std::abort();
}

char folded(char c) {
    // Only ASCII letters are folded; bytes 0x80 and above compare as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameBytes(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ignoreCase ? folded(a[i]) != folded(b[i]) : a[i] != b[i]) return false;
    }
    return true;
}

// Whether byte `pos` begins a character when the text is read from its first byte.
bool isCharacterStart(std::string_view text, std::size_t pos) {
    std::size_t i = 0;
    while (i < pos) i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
    return i == pos;
}

void checkFind(const std::string& text, const std::string& sought, int start, bool ignoreCase) {
    int found = runtime::findText(text, sought, start, ignoreCase);
    // Positions are 1-based and -1 means not found; for an empty sought only the range is checked.
    if (found == -1) return;
    check(found >= 1 && found <= static_cast<int>(text.size()));
    if (sought.empty()) return;
    check(found >= start);
    auto pos = static_cast<std::size_t>(found - 1);
    check(sameBytes(std::string_view(text).substr(pos, sought.size()), sought, ignoreCase));
    // Only a search from the start must land on a character boundary; a later start may begin in
    // the middle of one.
    if (start <= 1) check(isCharacterStart(text, pos));
}

void checkReplace(const std::string& text, const std::string& sought,
                  const std::string& replacement, int start, int count, bool caseSensitive) {
    runtime::Text replaced =
        runtime::replaceText(text, sought, replacement, start, count, caseSensitive);
    (void)replaced;
    // A count of zero must replace nothing at all.
    check(runtime::replaceText(text, sought, replacement, start, 0, caseSensitive) == text);
    // Putting back what was found changes nothing, except that a lone lead byte at the end
    // may be dropped.
    runtime::Text same = runtime::replaceText(text, sought, sought, start, std::nullopt, true);
    check(same == text ||
          (same.size() + 1 == text.size() && text.compare(0, same.size(), same) == 0));
}

void checkMiddle(const std::string& text, int start, int n) {
    runtime::Text middle = runtime::middleText(text, start, n);
    // A negative length bounds the result to empty; a non-empty result must be the bytes of text
    // starting at 1-based start.
    check(middle.size() <= static_cast<std::size_t>(n < 0 ? 0 : n));
    if (!middle.empty())
        check(text.compare(static_cast<std::size_t>(start - 1), middle.size(), middle) == 0);
    // leftText(n) must agree with middleText from position 1.
    check(runtime::leftText(text, n) == runtime::middleText(text, 1, n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // The parameters are taken first, in small ranges that include zero and negatives, and
    // whatever bytes remain become the text.
    int start = input.ConsumeIntegralInRange<int>(-2, 40);
    int n = input.ConsumeIntegralInRange<int>(-2, 40);
    int count = input.ConsumeIntegralInRange<int>(-1, 4);
    bool flag = input.ConsumeBool();
    std::string sought = input.ConsumeRandomLengthString(8);
    std::string replacement = input.ConsumeRandomLengthString(8);
    std::string text = input.ConsumeRemainingBytesAsString();

    checkFind(text, sought, start, flag);
    checkReplace(text, sought, replacement, start, count, flag);
    checkMiddle(text, start, n);
    (void)runtime::toInteger(text);
    return 0;
}
