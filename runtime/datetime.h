// Date-times: days since 1899-12-30 00:00:00, the time of day as the fraction.
#pragma once

#include <chrono>

#include "runtime/text.h"

namespace runtime {

struct DateTime {
    double days = 0.0;
};

inline constexpr double kMinDateTime = -657434.0;  // 100-01-01 00:00:00
inline constexpr double kMaxDateTime = 2958465.0;  // 9999-12-31 00:00:00

// The date-time of a calendar date and time of day; std::nullopt when the date does not exist
// (year outside 100..9999, month outside 1..12, day outside the month, hour above 23,
// minute or second above 59).
std::optional<DateTime> makeDateTime(int year, int month, int day, int hour, int minute,
                                     int second);

// The clock the program reads the time from: the system's real-time clock at full precision.
// Whatever is aimed at a whole second (the window's clock) aims with this clock too, so that a
// tick aimed at a second never reads the second before it.
using Clock = std::chrono::system_clock;

// The local date and time of a moment, in whole seconds (the fraction cut off).
DateTime localDateTime(Clock::time_point moment);

// The local date and time now, in whole seconds.
DateTime now();

int year(DateTime value);
int month(DateTime value);
int day(DateTime value);
int hour(DateTime value);
int minute(DateTime value);
int second(DateTime value);

// "2020年3月25日14时5分": date without leading zeros, then only the time fields down to the last
// non-zero one.
Text toText(DateTime value);

}  // namespace runtime
