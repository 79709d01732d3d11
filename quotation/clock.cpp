#include "quotation/clock.h"

#include <string_view>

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
    return field.width == 0 ? digits : padWithZeros(digits, field.width);
}

}  // namespace

ClockStrip::ClockStrip(const WindowContext& window) {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        labels_[i] = &window.control<TransparentLabel>(kFields[i].label);
}

void ClockStrip::updateClock(const TimeSource& now) const {
    const runtime::DateTime time = now();
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const runtime::Text text = fieldText(kFields[i], time);
        if (text != labels_[i]->caption()) labels_[i]->setCaption(text);
    }
}

runtime::Text padWithZeros(const runtime::Text& text, int width) {
    const int missing = width - runtime::textLength(text);
    return runtime::repeatText(missing, "0") + text;
}

}  // namespace quotation
