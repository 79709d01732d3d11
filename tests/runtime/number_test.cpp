// Texts to integers and numbers to texts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/text.h"

namespace runtime {
namespace {

TEST(ToInteger, ReadsTheLeadingIntegerAfterFullWidthNormalisation) {
    struct Case {
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"1299.50", 1299},
        {"12.99", 12},
        {"abc", 0},
        {"", 0},
        {"\xBC\xDB\xB8\xF1", 0},  // 价格
        {" -12abc", -12},
        {"+42", 42},
        {"\t\n\v\f\r 7", 7},
        {"+-5", 0},
        {"- 5", 0},
        {"007", 7},
        // Full-width digits, signs and spaces.
        {"\xA3\xB1\xA3\xB2\xA3\xB3", 123},           // １２３
        {"\xA3\xB1\xA3\xB2\xA3\xB9\xA3\xB9", 1299},  // １２９９
        {"\xA1\xA1\xA3\xAD\xA3\xB1\xA3\xB2", -12},   // 　－１２
        {"\xA3\xAB\xA3\xB5", 5},                     // ＋５
        {"1\xA3\xB0\xA3\xB0", 100},                  // mixed half and full width
        {"\xA3\xB1\xA3\xAE\xA3\xB5", 1},             // １．５
        {"\xA1\xAB"
         "5",
         0},  // ～5
        {"\xA1\xEE"
         "5",
         0},  // ☆5
        // Other double-byte characters are not digits, and are stepped over whole.
        {"\xB4\xA6"
         "12",
         0},
        {"\xA1\xA1\xA1\xA3\xB5", 0},  // 　 then a pair A1 A3: the A3 B5 inside is no "5"
        {"\xA3\xA0"
         "5",
         0},             // A3 A0 is no full-width character
        {"12\xA3", 12},  // a lone lead byte at the end is dropped
        {"\xA3", 0},
        // 32-bit wrap-around.
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MIN},
        {"-2147483649", INT_MAX},
        {"4294967295", -1},
        {"4294967296", 0},
        {"4294967297", 1},
        {"99999999999", 1215752191},
        {"-99999999999", -1215752191},
        {"\xA3\xB4\xA3\xB2\xA3\xB9\xA3\xB4\xA3\xB9\xA3\xB6\xA3\xB7\xA3\xB2\xA3\xB9\xA3\xB7", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(toInteger(c.text), c.expected);
    }
}

TEST(ToText, WritesIntegersPlainly) {
    EXPECT_EQ(toText(-5), "-5");
    EXPECT_EQ(toText(0), "0");
    EXPECT_EQ(toText(4599), "4599");
    EXPECT_EQ(toText(INT_MAX), "2147483647");
    EXPECT_EQ(toText(INT_MIN), "-2147483648");
}

TEST(ToText, WritesDoublesWithThirteenDigitsAndThreeExponentDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {4599.0, "4599"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {123.456, "123.456"},
        {1.0 / 3.0, "0.3333333333333"},
        {2.0 / 3.0, "0.6666666666667"},
        // Thirteen digits stay plain; the fourteenth goes into exponent form.
        {1234567890123.0, "1234567890123"},
        {9999999999999.0, "9999999999999"},
        {99999999999999.0, "1e+014"},
        {1e13, "1e+013"},
        {-1e13, "-1e+013"},
        {12345678901234.0, "1.234567890123e+013"},
        // Exponents below -4.
        {0.0001, "0.0001"},
        {0.00001, "1e-005"},
        {2.5e-5, "2.5e-005"},
        {1.5e-7, "1.5e-007"},
        // Exponents that already have three digits.
        {1e100, "1e+100"},
        {1e-100, "1e-100"},
        {std::numeric_limits<double>::max(), "1.797693134862e+308"},
        {std::numeric_limits<double>::denorm_min(), "4.940656458412e-324"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(toText(c.value), c.expected);
    }
}

TEST(ToText, WritesInfinityAndNotANumberAsWords) {
    EXPECT_EQ(toText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(toText(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(toText(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(toText(-std::numeric_limits<double>::quiet_NaN()), "nan");
}

}  // namespace
}  // namespace runtime
