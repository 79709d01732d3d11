// The numbers at the start of a field's text.
#pragma once

#include <cstdint>
#include <string_view>

namespace catalogue {

// Leading white space (blank, tab, line feed, vertical tab, form feed, carriage return), an
// optional sign, then decimal digits up to the first non-digit; saturated at the ends of the
// 64-bit range; 0 when there are no digits.
std::int64_t leadingInteger(std::string_view text);

// The same as an int, saturated at the ends of the 32-bit range.
int leadingInt(std::string_view text);

// Leading white space, an optional sign, digits with an optional decimal point, and an optional
// exponent (e, E, d or D, an optional sign, digits); 0 when there is no number. Independent of
// the C locale.
double leadingNumber(std::string_view text);

}  // namespace catalogue
