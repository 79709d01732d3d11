#include "runtime/leading_number.h"

#include <locale.h>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

namespace runtime {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// A "C" locale of our own, so that a locale set by the program (a decimal comma) changes nothing.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// The reading rule itself: the sign and the digits' value modulo 2^64, and whether the
// magnitude went beyond 2^63 (the largest one a 64-bit value can take, negated).
struct LeadingDigits {
    bool negative = false;
    std::uint64_t magnitude = 0;  // modulo 2^64
    bool beyond64 = false;
};

LeadingDigits readLeadingDigits(std::string_view text) {
    constexpr std::uint64_t limit = std::uint64_t(1) << 63;
    LeadingDigits read;
    std::size_t i = skipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) read.negative = text[i++] == '-';
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (!read.beyond64 && (read.magnitude > (limit - digit) / 10)) read.beyond64 = true;
        read.magnitude = read.magnitude * 10u + digit;
    }
    return read;
}

}  // namespace

std::int64_t leadingInteger(std::string_view text) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    const LeadingDigits read = readLeadingDigits(text);
    if (read.beyond64) return read.negative ? lowest : highest;
    if (read.negative) {
        return read.magnitude == std::uint64_t(1) << 63
                   ? lowest
                   : -static_cast<std::int64_t>(read.magnitude);
    }
    return read.magnitude == std::uint64_t(1) << 63 ? highest
                                                    : static_cast<std::int64_t>(read.magnitude);
}

int leadingIntWrapped(std::string_view text) {
    const LeadingDigits read = readLeadingDigits(text);
    auto value = static_cast<std::uint32_t>(read.magnitude);  // the low 32 bits
    if (read.negative) value = 0u - value;
    return static_cast<int>(value);
}

int leadingInt(std::string_view text) {
    const std::int64_t value = leadingInteger(text);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double leadingNumber(std::string_view text) {
    std::size_t i = skipBlanks(text);
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];

    const std::size_t integerEnd = skipDigits(text, i);
    bool anyDigit = integerEnd > i;
    number.append(text.substr(i, integerEnd - i));
    i = integerEnd;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = skipDigits(text, i + 1);
        anyDigit = anyDigit || fractionEnd > i + 1;
        number.append(text.substr(i, fractionEnd - i));
        i = fractionEnd;
    }
    if (!anyDigit) return 0.0;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponentEnd = skipDigits(text, j);
        if (exponentEnd > j) {
            number += 'e';
            number.append(text.substr(i + 1, exponentEnd - i - 1));
        }
    }
    // The text holds only what strtod reads in the C locale, and all of it is read; a value out
    // of range becomes infinity or 0 as strtod makes it.
    return strtod_l(number.c_str(), nullptr, cLocale());
}

}  // namespace runtime
