/*
 * Stores one field's raw bytes into a variable of each supported type. A NULL field gives empty
 * bytes, false, zero or kMinDateTime, and numbers come from the leading part of the text.
 */
#include "catalogue/field_value.h"

#include <cstring>
#include <string_view>

#include "catalogue/date_time_field.h"
#include "catalogue/leading_number.h"

namespace catalogue {
namespace {

std::string_view textOf(const FieldValue& field) {
    return {field.bytes, field.length};
}

}  // namespace

void convertField(const FieldValue& field, runtime::ByteSet& variable) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(field.bytes);
    variable.assign(bytes, bytes + (field.isNull() ? 0 : field.length));
}

void convertField(const FieldValue& field, bool& variable) {
    // False for NULL or for text that starts with '0', so "0" and "0.5" are false, while "1" and
    // empty non-NULL text are true.
    variable = !field.isNull() && !(field.length > 0 && field.bytes[0] == '0');
}

void convertField(const FieldValue& field, std::uint8_t& variable) {
    // The int is narrowed modulo 256, so a leading value of 300 is stored as 44.
    variable = field.isNull() ? 0 : static_cast<std::uint8_t>(leadingInt(textOf(field)));
}

void convertField(const FieldValue& field, short& variable) {
    variable = field.isNull() ? 0 : static_cast<short>(leadingInt(textOf(field)));
}

void convertField(const FieldValue& field, int& variable) {
    variable = field.isNull() ? 0 : leadingInt(textOf(field));
}

void convertField(const FieldValue& field, std::int64_t& variable) {
    variable = field.isNull() ? 0 : leadingInteger(textOf(field));
}

void convertField(const FieldValue& field, float& variable) {
    variable = field.isNull() ? 0.0f : static_cast<float>(leadingNumber(textOf(field)));
}

void convertField(const FieldValue& field, double& variable) {
    variable = field.isNull() ? 0.0 : leadingNumber(textOf(field));
}

void convertField(const FieldValue& field, runtime::DateTime& variable) {
    if (field.isNull()) {
        variable = runtime::DateTime{runtime::kMinDateTime};
        return;
    }
    // Kinds other than date or time leave the variable unchanged.
    if (const auto value = dateTimeFromField(textOf(field), field.kind)) variable = *value;
}

}  // namespace catalogue
