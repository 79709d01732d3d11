// One field of one record as the client library holds it, and its conversion into the program's
// value types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/datetime.h"
#include "runtime/text.h"

namespace catalogue {

// The column types that matter for reading a date-time.
enum class ColumnKind { dateTime, date, time, year, other };

struct FieldValue {
    const char* bytes = nullptr;  // nullptr for SQL NULL
    std::size_t length = 0;
    ColumnKind kind = ColumnKind::other;

    bool isNull() const { return bytes == nullptr; }
};

// A field as text: the bytes up to the first zero byte, none for SQL NULL.
inline std::string_view fieldText(const FieldValue& field) {
    if (field.isNull()) return {};
    return std::string_view(field.bytes, strnlen(field.bytes, field.length));
}

// Inline for the read loops.
inline void convertField(const FieldValue& field, runtime::Text& variable) {
    const std::string_view text = fieldText(field);
    if (text.size() > variable.capacity())
        variable = runtime::Text(text);  // one new block of the right size
    else
        variable.assign(text);
}
void convertField(const FieldValue& field, runtime::ByteSet& variable);
void convertField(const FieldValue& field, bool& variable);
void convertField(const FieldValue& field, std::uint8_t& variable);
void convertField(const FieldValue& field, short& variable);
void convertField(const FieldValue& field, int& variable);
void convertField(const FieldValue& field, std::int64_t& variable);
void convertField(const FieldValue& field, float& variable);
void convertField(const FieldValue& field, double& variable);
void convertField(const FieldValue& field, runtime::DateTime& variable);

}  // namespace catalogue
