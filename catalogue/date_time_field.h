// Date-time values from the text of a DATETIME, TIMESTAMP, DATE, TIME or YEAR field.
#pragma once

#include <optional>
#include <string_view>

#include "catalogue/field_value.h"
#include "runtime/datetime.h"

namespace catalogue {

// The field's text brought to the form year-month-day hour:minute:second and converted:
// 0.0 when "-" is not its fifth character, kMinDateTime when the date does not exist.
// std::nullopt for a column of another kind, which leaves a date-time variable unchanged.
std::optional<runtime::DateTime> dateTimeFromField(std::string_view text, ColumnKind kind);

}  // namespace catalogue
