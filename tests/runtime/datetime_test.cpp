// Date-times: building, splitting into calendar fields, clamping, rounding and writing.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "runtime/datetime.h"

namespace runtime {
namespace {

// DateTime.days counts days with the time of day as a fraction, so one second is 1/86400 of a day.
constexpr double kSecond = 1.0 / 86400.0;

struct Fields {
    int year, month, day, hour, minute, second;
    bool operator==(const Fields&) const = default;
};

// Google Test finds this by argument-dependent lookup to print Fields in failure messages and in
// PrintToString.
void PrintTo(const Fields& f, std::ostream* os) {
    *os << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute << ':'
        << f.second;
}

Fields fieldsOf(DateTime value) {
    return {year(value), month(value), day(value), hour(value), minute(value), second(value)};
}

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // A date that cannot be built is recorded as a test failure, and a default DateTime is
    // returned so the calling test keeps running.
    std::optional<DateTime> value = makeDateTime(y, mo, d, h, mi, s);
    EXPECT_TRUE(value.has_value());
    return value.value_or(DateTime{});
}

TEST(MakeDateTime, CountsDaysFrom18991230) {
    struct Case {
        Fields date;
        double expected;
    };
    // 1900-01-01 18:00 is two days after day 0 plus 0.75 of a day, giving 2.75; 14:05 adds 50700
    // seconds to 43915.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},
        {{1899, 12, 31, 0, 0, 0}, 1.0},
        {{1900, 1, 1, 18, 0, 0}, 2.75},
        {{2020, 3, 25, 0, 0, 0}, 43915.0},
        {{2020, 3, 25, 14, 5, 0}, 43915.0 + (14 * 3600 + 5 * 60) * kSecond},
        // Before 1899-12-30 the time of day is subtracted from the day number.
        {{1899, 12, 29, 0, 0, 0}, -1.0},
        {{1899, 12, 29, 6, 0, 0}, -1.25},
        {{1899, 12, 28, 12, 0, 0}, -2.5},
        {{100, 1, 1, 0, 0, 0}, kMinDateTime},
        {{9999, 12, 31, 0, 0, 0}, kMaxDateTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.date));
        const Fields& f = c.date;
        std::optional<DateTime> value =
            makeDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
        ASSERT_TRUE(value.has_value());
        EXPECT_DOUBLE_EQ(value->days, c.expected);
    }
}

TEST(MakeDateTime, RejectsDatesThatDoNotExist) {
    // Years outside 100..9999, months 0 and 13, day 0, April 31, hour 24, minute or second 60, and
    // negative fields are all rejected; 1900 is not a leap year since it is a century not
    // divisible by 400, while 2000 is.
    const Fields invalid[] = {
        {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
        {2020, 0, 1, 0, 0, 0},  {2020, 13, 1, 0, 0, 0}, {2020, 4, 31, 0, 0, 0},
        {2020, 1, 0, 0, 0, 0},  {2019, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0},
        {2020, 2, 30, 0, 0, 0}, {2020, 1, 1, 24, 0, 0}, {2020, 1, 1, 0, 60, 0},
        {2020, 1, 1, 0, 0, 60}, {2020, 1, 1, -1, 0, 0}, {2020, 1, 1, 0, -1, 0},
        {2020, 1, 1, 0, 0, -1},
    };
    for (const Fields& f : invalid) {
        SCOPED_TRACE(testing::PrintToString(f));
        EXPECT_FALSE(makeDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second));
    }
    EXPECT_TRUE(makeDateTime(2020, 2, 29, 0, 0, 0));
    EXPECT_TRUE(makeDateTime(2000, 2, 29, 0, 0, 0));
}

TEST(SplitDateTime, RoundsToTheNearestSecondAndClampsToTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double days;
        Fields expected;
    };
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}},
        {43915.0 + 0.5, {2020, 3, 25, 12, 0, 0}},
        // Half a second rounds up, into the next day at 23:59:59.5.
        {43915.0 + 86399.5 * kSecond, {2020, 3, 26, 0, 0, 0}},
        {43915.0 + 86399.4 * kSecond, {2020, 3, 25, 23, 59, 59}},
        {43915.0 + 59.5 * kSecond, {2020, 3, 25, 0, 1, 0}},
        {43915.0 + 59.4 * kSecond, {2020, 3, 25, 0, 0, 59}},
        {59.5 * kSecond, {1899, 12, 30, 0, 1, 0}},
        {43830.0 + 86399.5 * kSecond, {2020, 1, 1, 0, 0, 0}},  // 2019-12-31 into the new year
        {2958464.0 + 86399.5 * kSecond, {9999, 12, 31, 0, 0, 0}},
        // Before 1899-12-30: the fraction is the time of day of the negative day number.
        {-1.25, {1899, 12, 29, 6, 0, 0}},
        {-1.0, {1899, 12, 29, 0, 0, 0}},
        {-0.5, {1899, 12, 30, 12, 0, 0}},
        {-2.75, {1899, 12, 28, 18, 0, 0}},
        {-1.0 - 86399.5 * kSecond, {1899, 12, 30, 0, 0, 0}},
        {-1.0 - 86399.4 * kSecond, {1899, 12, 29, 23, 59, 59}},
        {-657433.5, {100, 1, 2, 12, 0, 0}},
        // Clamping at both ends.
        {kMinDateTime, {100, 1, 1, 0, 0, 0}},
        {kMinDateTime - 0.5, {100, 1, 1, 0, 0, 0}},
        {-1e9, {100, 1, 1, 0, 0, 0}},
        {-inf, {100, 1, 1, 0, 0, 0}},
        {kMaxDateTime, {9999, 12, 31, 0, 0, 0}},
        {kMaxDateTime + 0.75, {9999, 12, 31, 0, 0, 0}},
        {1e9, {9999, 12, 31, 0, 0, 0}},
        {inf, {9999, 12, 31, 0, 0, 0}},
        {std::numeric_limits<double>::quiet_NaN(), {1899, 12, 30, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.days);
        EXPECT_EQ(fieldsOf(DateTime{c.days}), c.expected);
    }
}

// The C library's proleptic Gregorian calendar is the reference for the days of the range (the
// first and the last day have only their midnight inside it).
TEST(SplitDateTime, AgreesWithTheCLibraryCalendarOverTheWholeRange) {
    // Every seventh day of the range, each at 13:17:29 so the value lies well inside its day, adds
    // up to about half a million checks. ASSERT stops at the first mismatch instead of flooding
    // the log.
    for (long long n = static_cast<long long>(kMinDateTime) + 1; n < kMaxDateTime; n += 7) {
        // Day 25569 is 1970-01-01: two days to the end of 1899, then 70 years of 365 days plus 17
        // leap days. Subtracting it turns the day number into days since the time_t epoch.
        std::time_t t = static_cast<std::time_t>((n - 25569) * 86400 + 13 * 3600 + 17 * 60 + 29);
        std::tm utc{};
        ASSERT_NE(gmtime_r(&t, &utc), nullptr);
        Fields expected{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, 13, 17, 29};
        DateTime value = at(expected.year, expected.month, expected.day, 13, 17, 29);
        ASSERT_EQ(fieldsOf(value), expected) << "day " << n;
        // For a negative n the time of day is subtracted, so truncation toward zero still gives n:
        // day -1 at 13:17:29 is about -1.554, which truncates to -1.
        ASSERT_DOUBLE_EQ(std::trunc(value.days), static_cast<double>(n));
    }
}

TEST(DateTimeText, WritesTheDateAndTheTimeDownToTheLastNonZeroField) {
    struct Case {
        DateTime value;
        std::u8string expected;
    };
    const Case cases[] = {
        {at(2020, 3, 25, 14, 5, 0), u8"2020年3月25日14时5分"},
        {at(2020, 3, 25), u8"2020年3月25日"},
        {at(2020, 3, 25, 14), u8"2020年3月25日14时"},
        {at(2020, 3, 25, 14, 0, 7), u8"2020年3月25日14时0分7秒"},
        {at(2020, 3, 25, 0, 5), u8"2020年3月25日0时5分"},
        {at(2020, 3, 25, 0, 0, 1), u8"2020年3月25日0时0分1秒"},
        {at(2020, 12, 31, 23, 59, 59), u8"2020年12月31日23时59分59秒"},
        {at(1899, 12, 29, 6), u8"1899年12月29日6时"},
        {DateTime{1e9}, u8"9999年12月31日"},
        {DateTime{-1e9}, u8"100年1月1日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.days);
        // The expected text is built as UTF-8 and passed through gbk before it is compared.
        EXPECT_EQ(toText(c.value), gbk(c.expected));
    }
}

// now() reads the local clock; a fixed zone eight hours east of UTC shows it is not UTC.
class LocalClock : public testing::Test {
  protected:
    // The previous TZ is saved; an optional tells an unset variable apart from an empty one.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) m_saved = tz;
        // In POSIX TZ syntax the offset's sign is reversed, so CST-8 is eight hours east of UTC;
        // tzset makes the C library re-read it.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override {
        if (m_saved) {
            setenv("TZ", m_saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // TZ is restored or removed and tzset runs again, so later tests see the original zone.
        tzset();
    }

    // Shifting by eight hours and splitting as UTC gives the wall time in the fixed zone without
    // relying on a zone database.
    static DateTime eastOfUtc(std::time_t t) {
        t += 8 * 3600;
        std::tm utc{};
        gmtime_r(&t, &utc);
        return at(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    }

  private:
    std::optional<std::string> m_saved;
};

std::time_t secondsNow() {
    return Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(Clock::now()));
}

TEST_F(LocalClock, NowIsLocalTimeInWholeSeconds) {
    std::time_t before = secondsNow();
    DateTime current = now();
    std::time_t after = secondsNow();

    // now() is taken between two whole-second readings, so in the fixed zone it must lie between
    // them.
    EXPECT_GE(current.days, eastOfUtc(before).days);
    EXPECT_LE(current.days, eastOfUtc(after).days);
    double seconds = (current.days - std::floor(current.days)) * 86400.0;
    // The fraction of the day times 86400 must be a whole number of seconds, within 1e-4 s.
    EXPECT_NEAR(seconds, std::round(seconds), 1e-4);
}

// Read a few microseconds after a second has begun by the precise clock, now() gives that second
// (a coarse clock would still give the one before for up to a kernel tick).
TEST_F(LocalClock, NowGivesTheSecondThatHasJustBegun) {
    using namespace std::chrono;
    for (int round = 0; round < 3; ++round) {
        // The next whole second at least 1 ms ahead. The thread sleeps until 5 ms before it, then
        // spins until it begins, because sleep wakes too imprecisely to land just after the
        // boundary.
        const auto next = ceil<seconds>(Clock::now() + milliseconds(1));
        std::this_thread::sleep_until(next - milliseconds(5));
        while (Clock::now() < next) {
        }
        const DateTime shown = now();
        EXPECT_EQ(shown.days, eastOfUtc(Clock::to_time_t(next)).days) << "round " << round;
    }
}

}  // namespace
}  // namespace runtime
