/*
 * Cuts a piece out of a text by its delimiters. textBetween returns what lies between the first
 * left delimiter at or after start and the next right delimiter after it, and returns an empty
 * text when either is missing. textBefore returns the text ahead of a delimiter.
 */
#include "quotation/text_between.h"

namespace quotation {

namespace {

runtime::Text withQuotes(std::string_view delimiter) {
    // Built once. A delimiter can spell the double quote character as this word, and withQuotes
    // swaps the word for that character.
    static const runtime::Text quoteWord = runtime::gbk(u8"#引号");
    return runtime::replaceText(delimiter, quoteWord, "\"");
}

}  // namespace

runtime::Text textBetween(std::string_view text, std::string_view left, std::string_view right,
                          int start, bool ignoreCase) {
    const runtime::Text leftDelimiter = withQuotes(left);
    const runtime::Text rightDelimiter = withQuotes(right);
    const int leftAt = runtime::findText(text, leftDelimiter, start, ignoreCase);
    if (leftAt == -1) return {};
    const int from = leftAt + runtime::textLength(leftDelimiter);
    // The search for the right delimiter starts past the left one, so with "a[b]c", "[" and "]"
    // the result is "b".
    const int rightAt = runtime::findText(text, rightDelimiter, from, ignoreCase);
    if (rightAt == -1) return {};
    return runtime::middleText(text, from, rightAt - from);
}

runtime::Text textBefore(std::string_view text, std::string_view delimiter, int start,
                         bool ignoreCase) {
    // A start of 0 is searched from 1.
    const int found = runtime::findText(text, delimiter, start == 0 ? 1 : start, ignoreCase);
    if (found == -1) return {};
    return runtime::leftText(text, found - 1);
}

}  // namespace quotation
