// The conversions of a field's text into numbers and date-times, without a server.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "catalogue/date_time_field.h"
#include "catalogue/leading_number.h"
#include "runtime/datetime.h"

namespace cataloguetest {
namespace {

using namespace catalogue;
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

TEST(DateTimeField, BringsEachColumnKindToOneForm) {
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return runtime::makeDateTime(y, mo, d, h, mi, s).value().days;
    };
    const double invalid = runtime::kMinDateTime;
    const struct {
        std::string text;
        ColumnKind kind;
        double expected;
    } cases[] = {
        {"2020-03-25 14:05:07", ColumnKind::dateTime, at(2020, 3, 25, 14, 5, 7)},
        {"2020-03-25 14:05:07.250000", ColumnKind::dateTime, at(2020, 3, 25, 14, 5, 7)},
        {"2020-3-5 1:2:3", ColumnKind::dateTime, at(2020, 3, 5, 1, 2, 3)},
        {"1899-12-30 00:00:00", ColumnKind::dateTime, 0.0},
        {"1899-12-29 18:00:00", ColumnKind::dateTime, -1.75},
        {"0100-01-01 00:00:00", ColumnKind::dateTime, invalid},
        {"2020-03-25", ColumnKind::dateTime, at(2020, 3, 25, 0, 0, 0)},  // no time: 0:0:0
        {"2020-03-25", ColumnKind::date, at(2020, 3, 25, 0, 0, 0)},
        {"2024-02-29", ColumnKind::date, at(2024, 2, 29, 0, 0, 0)},
        {"2023-02-29", ColumnKind::date, invalid},
        {"2020-13-01", ColumnKind::date, invalid},
        {"2020-00-10", ColumnKind::date, invalid},
        {"23:59:59", ColumnKind::time, at(2000, 1, 1, 23, 59, 59)},
        {"24:00:00", ColumnKind::time, invalid},
        {"12:60:00", ColumnKind::time, invalid},
        {"12:00:60", ColumnKind::time, invalid},
        {"-00:00:01", ColumnKind::time, at(2000, 1, 1, 0, 0, 1)},  // "-00" reads as hour 0
        {"2155", ColumnKind::year, at(2155, 1, 1, 0, 0, 0)},
        {"10000-01-01 00:00:00", ColumnKind::dateTime, 0.0},  // "-" is not the fifth character
        {"20-03-25 00:00:00", ColumnKind::dateTime, 0.0},
        {" 2020-03-25", ColumnKind::date, 0.0},
        {"", ColumnKind::dateTime, 0.0},
        {"99", ColumnKind::year, invalid},         // "99-1-1 ...": year 99
        {"2020-", ColumnKind::dateTime, invalid},  // month 0
    };
    for (const auto& c : cases) {
        const auto value = dateTimeFromField(c.text, c.kind);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(value->days, c.expected) << c.text;
    }
}

TEST(DateTimeField, OtherColumnsGiveNothing) {
    EXPECT_FALSE(dateTimeFromField("2020-03-25 14:05:07", ColumnKind::other).has_value());
}

}  // namespace
}  // namespace cataloguetest
