// The leading numbers of a text, with the overflow rule of each caller: saturating for the
// catalogue's typed field reads, wrapping in 32 bits for the quotation's total (toInteger).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/leading_number.h"

namespace runtime {
namespace {

using namespace std::string_literals;

constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

TEST(LeadingInteger, ReadsTheDigitsAfterBlanksAndSign) {
    const struct {
        std::string text;
        std::int64_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"1299.50", 1299},
        {" \t\n\v\f\r-12abc", -12},
        {"+7", 7},
        {"+-7", 0},
        {"- 7", 0},
        {"007", 7},
        {"12 34", 12},
        {"1e5", 1},
        {"\xA3\xB1", 0},  // a full-width digit is not a digit here
        {"12\0"
         "34"s,
         12},
        {"9223372036854775807", kLongMax},
        {"9223372036854775808", kLongMax},
        {"-9223372036854775808", kLongMin},
        {"-9223372036854775809", kLongMin},
        {"99999999999999999999999", kLongMax},
    };
    for (const auto& c : cases) EXPECT_EQ(leadingInteger(c.text), c.value) << c.text;
}

TEST(LeadingInteger, IntSaturatesAtThirtyTwoBits) {
    EXPECT_EQ(leadingInt("2147483647"), 2147483647);
    EXPECT_EQ(leadingInt("2147483648"), 2147483647);
    EXPECT_EQ(leadingInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(leadingInt("-99999999999"), -2147483647 - 1);
}

TEST(LeadingNumber, ReadsDigitsPointAndExponent) {
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"", 0.0},         {"abc", 0.0},        {".", 0.0},
        {"-.e5", 0.0},     {"1299.50", 1299.5}, {"  -899.9x", -899.9},
        {".5", 0.5},       {"5.", 5.0},         {"+1.5e3", 1500.0},
        {"1.5E-2", 0.015}, {"1.5d3", 1500.0},   {"1.5D+3", 1500.0},
        {"2e", 2.0},       {"2e+", 2.0},        {"2ex", 2.0},
        {"1,5", 1.0},      {"0x1A", 0.0},       {"inf", 0.0},
        {"nan", 0.0},      {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL},
        {"1e-400", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << c.text;
}

// One reading rule for both overflow rules: below the 32-bit range they agree.
TEST(LeadingInteger, WrappedAndSaturatedReadTheSameDigits) {
    for (const char* text : {"", "abc", " \t-12abc", "+7", "+-7", "- 7", "007", "12 34", "1e5",
                             "\xA3\xB1", "2147483647", "-2147483648"}) {
        EXPECT_EQ(leadingIntWrapped(text), leadingInt(text)) << text;
        EXPECT_EQ(leadingIntWrapped(text), leadingInteger(text)) << text;
    }
    EXPECT_EQ(leadingIntWrapped("2147483648"), INT_MIN);
    EXPECT_EQ(leadingIntWrapped("-2147483649"), INT_MAX);
    // Past the 64-bit range the wrapped value is still the number modulo 2^32.
    EXPECT_EQ(leadingIntWrapped("99999999999999999999999"), -159383553);
}

}  // namespace
}  // namespace runtime
