// Cutting, searching and joining GBK texts. Lengths and positions count bytes; only findText
// and replaceText step over a double-byte character (a byte of 0x80 or above and the byte after
// it) as one character.
#include "runtime/text.h"

#include <cstddef>

namespace runtime {

namespace {

bool isLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `sought` stands at `pos` of `text`; the caller has checked that it fits.
bool matchesAt(std::string_view text, std::size_t pos, std::string_view sought, bool foldCase) {
    for (std::size_t i = 0; i < sought.size(); ++i) {
        char a = text[pos + i];
        char b = sought[i];
        if (foldCase ? foldAscii(a) != foldAscii(b) : a != b) return false;
    }
    return true;
}

// The 0-based byte where a search or replacement starts; below 1 means the first byte.
std::size_t firstByte(int start) {
    return start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
}

}  // namespace

int textLength(std::string_view text) {
    return static_cast<int>(text.size());
}

Text leftText(std::string_view text, int n) {
    if (n <= 0) return {};
    return Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text middleText(std::string_view text, int start, int n) {
    if (start < 1 || n <= 0) return {};
    std::size_t s = static_cast<std::size_t>(start) - 1;
    if (s >= text.size()) return {};
    return Text(text.substr(s, static_cast<std::size_t>(n)));
}

int findText(std::string_view text, std::string_view sought, int start, bool ignoreCase) {
    std::size_t pos = firstByte(start);
    if (pos >= text.size()) return -1;
    if (sought.empty()) return 1;
    while (text.size() - pos >= sought.size()) {
        if (matchesAt(text, pos, sought, ignoreCase)) return static_cast<int>(pos) + 1;
        if (isLeadByte(text[pos])) {
            if (pos + 1 == text.size()) break;
            pos += 2;
        } else {
            pos += 1;
        }
    }
    return -1;
}

Text replaceText(std::string_view text, std::string_view sought, std::string_view replacement,
                 int start, std::optional<int> count, bool caseSensitive) {
    std::size_t pos = firstByte(start);
    if (text.empty() || sought.empty() || pos >= text.size() || count == 0) return Text(text);

    Text result(text.substr(0, pos));
    int replaced = 0;
    while (pos < text.size() && text.size() - pos >= sought.size()) {
        if (matchesAt(text, pos, sought, !caseSensitive)) {
            result += replacement;
            pos += sought.size();
            if (count && ++replaced == *count) break;
        } else if (!isLeadByte(text[pos])) {
            result += text[pos++];
        } else if (pos + 1 < text.size()) {
            result += text.substr(pos, 2);
            pos += 2;
        } else {
            return result;  // a lone lead byte at the end is dropped
        }
    }
    result += text.substr(pos);
    return result;
}

Text repeatText(int count, std::string_view text) {
    Text result;
    if (count <= 0 || text.empty()) return result;
    result.reserve(static_cast<std::size_t>(count) * text.size());
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

Text joinTexts(std::initializer_list<std::string_view> texts) {
    std::size_t size = 0;
    for (std::string_view t : texts) size += t.size();
    Text result;
    result.reserve(size);
    for (std::string_view t : texts) result += t;
    return result;
}

int compareTexts(std::string_view a, std::string_view b) {
    std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        int x = static_cast<unsigned char>(a[i]);
        int y = static_cast<unsigned char>(b[i]);
        if (x != y) return x - y;
    }
    // The shorter text ends first: its terminating zero byte is the first difference.
    if (a.size() > common) return static_cast<unsigned char>(a[common]);
    if (b.size() > common) return -static_cast<int>(static_cast<unsigned char>(b[common]));
    return 0;
}

}  // namespace runtime
