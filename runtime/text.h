// Texts of the program: GBK bytes. Lengths and positions count bytes, positions start at 1,
// and a search that finds nothing answers -1. An absent text is the empty text.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

using Text = std::string;

// A counted block of bytes that may hold zero bytes (the case picture).
using ByteSet = std::vector<unsigned char>;

int textLength(std::string_view text);
Text leftText(std::string_view text, int n);
Text middleText(std::string_view text, int start, int n);

// A match never starts on the second byte of a double-byte character.
int findText(std::string_view text, std::string_view sought, int start = 0,
             bool ignoreCase = false);

// count: std::nullopt replaces every occurrence.
Text replaceText(std::string_view text, std::string_view sought, std::string_view replacement = {},
                 int start = 0, std::optional<int> count = std::nullopt, bool caseSensitive = true);

Text repeatText(int count, std::string_view text);
Text joinTexts(std::initializer_list<std::string_view> texts);
int compareTexts(std::string_view a, std::string_view b);

// The leading integer of a text after full-width digits and signs are made ASCII,
// built in 32 bits with wrap-around.
int toInteger(std::string_view text);

Text toText(int value);
Text toText(double value);  // as "%.13g", with at least three exponent digits

// GBK text for a UTF-8 literal of the source, e.g. gbk(u8"处理器").
Text gbk(std::u8string_view utf8);

}  // namespace runtime
