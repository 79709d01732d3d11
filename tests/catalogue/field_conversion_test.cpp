// The conversions of a field's text into date-times, without a server (the leading numbers are
// runtime's).
#include <gtest/gtest.h>

#include <string>

#include "catalogue/date_time_field.h"
#include "runtime/datetime.h"

namespace cataloguetest {
namespace {

using namespace catalogue;
using namespace std::string_literals;

// Runs dateTimeFromField over a table of field texts and column kinds, and compares each result's
// days with makeDateTime's value for the same moment. Dates that are out of range or impossible
// must give kMinDateTime instead. Every case must yield a value; only ColumnKind::other yields
// none, which the second test checks. Texts not in the expected shape, such as a five-digit year,
// a two-digit year, a leading space or the empty text, give 0.0 rather than the invalid value. A
// time alone lands on 2000-01-01, and a bare year lands on 1 January of that year.
TEST(DateTimeField, BringsEachColumnKindToOneForm) {
    // The lambda calls value() on makeDateTime's result, so it is only used with moments that
    // function accepts.
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return runtime::makeDateTime(y, mo, d, h, mi, s).value().days;
    };
    // The value every rejected date or time is expected to give.
    const double invalid = runtime::kMinDateTime;
    // 1899-12-29 18:00 gives -1.75: one day back, then the 0.75 of a day counted in the same
    // direction, because before 1899-12-30 the time of day counts backwards.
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
        // Even rejected texts must give a value; the ASSERT stops at the first text that gives
        // none.
        ASSERT_TRUE(value.has_value()) << c.text;
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so the days need not match bit
        // for bit.
        EXPECT_DOUBLE_EQ(value->days, c.expected) << c.text;
    }
}

TEST(DateTimeField, OtherColumnsGiveNothing) {
    // The text is a valid date-time, so the empty result comes from the column kind alone.
    EXPECT_FALSE(dateTimeFromField("2020-03-25 14:05:07", ColumnKind::other).has_value());
}

}  // namespace
}  // namespace cataloguetest
