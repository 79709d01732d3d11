// Numbers to text and text to numbers.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "runtime/leading_number.h"
#include "runtime/text.h"

namespace runtime {

namespace {

// The ASCII byte for a full-width double-byte character, or 0 when the pair stays as it is.
char asciiForFullWidth(unsigned char lead, unsigned char trail) {
    if (lead == 0xA1) {
        switch (trail) {
            case 0xA1:
                return ' ';
            case 0xAB:
                return '~';
            case 0xEE:
            case 0xEF:
                return '*';
            default:
                return 0;
        }
    }
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
    return 0;
}

// Full-width spaces, digits, signs and the other full-width ASCII characters made plain ASCII;
// a lone lead byte at the end is dropped.
Text normaliseFullWidth(std::string_view text) {
    Text result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            result += text[i];
            continue;
        }
        if (i + 1 == text.size()) break;
        auto trail = static_cast<unsigned char>(text[++i]);
        if (char ascii = asciiForFullWidth(lead, trail)) {
            result += ascii;
        } else {
            result += text.substr(i - 1, 2);
        }
    }
    return result;
}

// glibc writes at least two exponent digits; the program's texts have at least three.
Text widenExponent(Text number) {
    std::size_t e = number.find('e');
    if (e == Text::npos) return number;
    std::size_t digits = e + 2;  // past the sign
    while (number.size() - digits < 3) number.insert(digits, 1, '0');
    return number;
}

}  // namespace

int toInteger(std::string_view text) {
    return leadingIntWrapped(normaliseFullWidth(text));
}

Text toText(int value) {
    return std::to_string(value);
}

Text toText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return widenExponent(Text(buffer, static_cast<std::size_t>(n)));
}

}  // namespace runtime
