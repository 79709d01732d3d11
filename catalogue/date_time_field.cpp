/*
 * Turns a date or time field's text into a runtime::DateTime. The text is first completed to a
 * full date-time, then split at its separators, and each piece's leading number is read.
 */
#include "catalogue/date_time_field.h"

#include <array>
#include <string>

#include "runtime/leading_number.h"

namespace catalogue {
namespace {

// year-month-day hour:minute:second, split at the first two "-", the blank after them and the
// two ":" after that; a missing separator leaves the pieces after it empty.
std::array<std::string_view, 6> splitDateTime(std::string_view text) {
    // For the TIME text "8:15:30", completed to "2000-1-1 8:15:30", the pieces are "2000", "1",
    // "1", "8", "15", "30".
    constexpr std::array<char, 5> separators = {'-', '-', ' ', ':', ':'};
    std::array<std::string_view, 6> pieces;
    std::size_t piece = 0;
    for (char separator : separators) {
        const std::size_t end = text.find(separator);
        if (end == std::string_view::npos) break;
        pieces[piece++] = text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    // The rest after the last separator found goes into the next piece. Text "1-2" gives "1" and
    // "2", and the other four pieces stay empty.
    pieces[piece] = text;
    return pieces;
}

std::optional<std::string> normalisedText(std::string_view text, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::dateTime:
            return std::string(text);
        case ColumnKind::date:
            return std::string(text) + " 0:0:0";
        case ColumnKind::time:
            return "2000-1-1 " + std::string(text);
        case ColumnKind::year:
            return std::string(text) + "-1-1 0:0:0";
        // Returns no value so that dateTimeFromField leaves the variable as it is.
        case ColumnKind::other:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<runtime::DateTime> dateTimeFromField(std::string_view text, ColumnKind kind) {
    const std::optional<std::string> normalised = normalisedText(text, kind);
    if (!normalised) return std::nullopt;
    // Text that is too short, or has no "-" as its fifth character, yields 0.0 rather than no
    // value, so it still overwrites the variable.
    if (normalised->size() < 5 || (*normalised)[4] != '-') return runtime::DateTime{0.0};

    const std::array<std::string_view, 6> pieces = splitDateTime(*normalised);
    std::array<int, 6> fields{};
    for (std::size_t i = 0; i < pieces.size(); ++i) fields[i] = runtime::leadingInt(pieces[i]);
    const std::optional<runtime::DateTime> value =
        runtime::makeDateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    // A date that makeDateTime rejects becomes kMinDateTime.
    return value.value_or(runtime::DateTime{runtime::kMinDateTime});
}

}  // namespace catalogue
