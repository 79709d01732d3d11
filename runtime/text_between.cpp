/*
 * Finds delimiters with findText, so positions count bytes from 1 and a match never starts on the
 * second byte of a double-byte character; each delimiter is prepared by withQuotes before the
 * search.
 */
#include "runtime/text_between.h"

namespace runtime {

namespace {

Text withQuotes(std::string_view delimiter) {
    // Converted to GBK once, on the first call.
    static const Text quoteWord = gbk(u8"#引号");
    return replaceText(delimiter, quoteWord, "\"");
}

}  // namespace

Text textBetween(std::string_view text, std::string_view left, std::string_view right, int start,
                 bool ignoreCase) {
    const Text leftDelimiter = withQuotes(left);
    const Text rightDelimiter = withQuotes(right);
    const int leftAt = findText(text, leftDelimiter, start, ignoreCase);
    if (leftAt == -1) return {};
    // The right delimiter is sought just past the left one: a two-byte left delimiter found at 3
    // gives a search from 5.
    const int from = leftAt + textLength(leftDelimiter);
    const int rightAt = findText(text, rightDelimiter, from, ignoreCase);
    if (rightAt == -1) return {};
    return middleText(text, from, rightAt - from);
}

Text textBefore(std::string_view text, std::string_view delimiter, int start, bool ignoreCase) {
    const int found = findText(text, delimiter, start == 0 ? 1 : start, ignoreCase);
    if (found == -1) return {};
    return leftText(text, found - 1);
}

}  // namespace runtime
