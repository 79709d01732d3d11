// The numbers at the start of a text: one reading rule, with the overflow rule each caller needs.
//
// The rule: leading white space (blank, tab, line feed, vertical tab, form feed, carriage return),
// an optional sign, then decimal digits up to the first non-digit; 0 when there are no digits.
// Callers:
// - the quotation's total (toInteger, text.h): builds the value in 32 bits, digits beyond the
//   range wrap around;
// - the catalogue's typed field reads: saturate at the ends of the target range (64 bits for a
//   long field, 32 bits for the int, short and byte fields and for date-time pieces).
#pragma once

#include <cstdint>
#include <string_view>

namespace runtime {

// Saturated at the ends of the 64-bit range.
std::int64_t leadingInteger(std::string_view text);

// Saturated at the ends of the 32-bit range.
int leadingInt(std::string_view text);

// Built in 32 bits: digits beyond the range wrap around.
int leadingIntWrapped(std::string_view text);

// Leading white space, an optional sign, digits with an optional decimal point, and an optional
// exponent (e, E, d or D, an optional sign, digits); 0 when there is no number. Independent of
// the C locale.
double leadingNumber(std::string_view text);

}  // namespace runtime
