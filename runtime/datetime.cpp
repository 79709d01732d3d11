// Date-times: days since 1899-12-30. Before that day the time of day is subtracted from the
// (negative) day number, so -1.25 is 1899-12-29 06:00.
#include "runtime/datetime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace runtime {

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr long long kUnixEpochDay = 25569;  // 1970-01-01 as a day number

struct CalendarDate {
    int year;
    int month;
    int day;
};

struct Fields {
    CalendarDate date;
    int hour;
    int minute;
    int second;
};

CalendarDate civilFromDays(long long days) {
    using namespace std::chrono;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

// The time of day in whole seconds, to the nearest second. A fraction that lies within the
// precision of the stored double of half a second rounds up, so 23:59:59.5 is always the next
// day whatever the last bit of its double.
long long roundedSeconds(double days, double fraction) {
    double unit =
        std::nextafter(std::max(std::fabs(days), 1.0), HUGE_VAL) - std::max(std::fabs(days), 1.0);
    double tolerance = 2.0 * kSecondsPerDay * unit;
    return static_cast<long long>(std::floor(fraction * kSecondsPerDay + 0.5 + tolerance));
}

// Clamped to the accepted range (not-a-number counts as day 0), rounded to the nearest second
// and split into calendar fields.
Fields split(DateTime value) {
    double days = std::isnan(value.days) ? 0.0 : std::clamp(value.days, kMinDateTime, kMaxDateTime);
    double whole = std::trunc(days);
    long long dayNumber = static_cast<long long>(whole);
    long long seconds = roundedSeconds(days, std::fabs(days - whole));
    if (seconds >= kSecondsPerDay) {
        ++dayNumber;
        seconds -= kSecondsPerDay;
    }
    return {civilFromDays(dayNumber - kUnixEpochDay), static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

}  // namespace

std::optional<DateTime> makeDateTime(int year, int month, int day, int hour, int minute,
                                     int second) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year} / unsigned(month) /
                                           unsigned(day)};
    if (!date.ok()) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const double dayNumber = static_cast<double>(
        std::chrono::sys_days{date}.time_since_epoch().count() + kUnixEpochDay);
    double fraction = static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
    return DateTime{dayNumber < 0 ? dayNumber - fraction : dayNumber + fraction};
}

DateTime localDateTime(Clock::time_point moment) {
    // Not std::time(): on Linux it reads a coarse clock that lags the precise one by up to a
    // kernel tick, so just after a second begins it still gives the second before.
    const std::time_t clock = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
    std::tm local{};
    localtime_r(&clock, &local);
    int second = std::min(local.tm_sec, 59);  // a leap second shows as :59
    return makeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, second)
        .value_or(DateTime{});
}

DateTime now() {
    return localDateTime(Clock::now());
}

int year(DateTime value) {
    return split(value).date.year;
}
int month(DateTime value) {
    return split(value).date.month;
}
int day(DateTime value) {
    return split(value).date.day;
}
int hour(DateTime value) {
    return split(value).hour;
}
int minute(DateTime value) {
    return split(value).minute;
}
int second(DateTime value) {
    return split(value).second;
}

Text toText(DateTime value) {
    static const Text kYear = gbk(u8"年"), kMonth = gbk(u8"月"), kDay = gbk(u8"日");
    static const Text kHour = gbk(u8"时"), kMinute = gbk(u8"分"), kSecond = gbk(u8"秒");
    Fields f = split(value);
    Text text = joinTexts(
        {toText(f.date.year), kYear, toText(f.date.month), kMonth, toText(f.date.day), kDay});
    if (f.second != 0) {
        return joinTexts(
            {text, toText(f.hour), kHour, toText(f.minute), kMinute, toText(f.second), kSecond});
    }
    if (f.minute != 0) return joinTexts({text, toText(f.hour), kHour, toText(f.minute), kMinute});
    if (f.hour != 0) return joinTexts({text, toText(f.hour), kHour});
    return text;
}

}  // namespace runtime
