/*
 * Writes the local time into six labels of the quotation window. Each field is described by its
 * label name, the function that extracts it from the time, and a padding width.
 */
#include "quotation/clock.h"

#include <array>
#include <string_view>

#include "controls/transparent_label.h"
#include "quotation/quotation.h"

namespace quotation {

namespace {

struct ClockField {
    std::string_view label;
    int (*value)(runtime::DateTime);
    int width;  // 0: no padding
};

constexpr std::array<ClockField, 6> kFields = {{
    {"标签时间年", runtime::year, 0},
    {"标签时间月", runtime::month, 2},
    {"标签时间日", runtime::day, 2},
    {"标签时间时", runtime::hour, 2},
    {"标签时间分", runtime::minute, 2},
    {"标签时间秒", runtime::second, 2},
}};

runtime::Text fieldText(const ClockField& field, runtime::DateTime time) {
    const runtime::Text digits = runtime::toText(field.value(time));
    // A width of 2 gives a month of 3 a leading zero; the year keeps its digits as they are.
    return field.width == 0 ? digits : padWithZeros(digits, field.width);
}

}  // namespace

void updateClock(const WindowContext& window, const TimeSource& now) {
    // The time is read once, so all six labels show the same instant even when a tick falls on a
    // minute boundary.
    const runtime::DateTime time = now();
    for (const ClockField& field : kFields) {
        auto& label = window.control<controls::TransparentLabel>(field.label);
        const runtime::Text text = fieldText(field, time);
        if (text != label.caption()) label.setCaption(text);
    }
}

}  // namespace quotation
