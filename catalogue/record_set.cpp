#include "catalogue/record_set.h"

#include <cmath>

namespace catalogue {
namespace {

ColumnKind columnKind(enum_field_types type) {
    switch (type) {
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_DATETIME2:
        case MYSQL_TYPE_TIMESTAMP:
        case MYSQL_TYPE_TIMESTAMP2:
            return ColumnKind::dateTime;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            return ColumnKind::date;
        case MYSQL_TYPE_TIME:
        case MYSQL_TYPE_TIME2:
            return ColumnKind::time;
        case MYSQL_TYPE_YEAR:
            return ColumnKind::year;
        default:
            return ColumnKind::other;
    }
}

}  // namespace

std::int64_t RecordSet::count() const {
    return static_cast<std::int64_t>(mysql_num_rows(result_));
}

void RecordSet::first() {
    mysql_data_seek(result_, 0);
}

bool RecordSet::next() {
    return mysql_fetch_row(result_) != nullptr;
}

bool RecordSet::goTo(std::int64_t position) {
    if (static_cast<std::uint64_t>(position) >= mysql_num_rows(result_)) return false;
    mysql_data_seek(result_, static_cast<std::uint64_t>(position));
    return true;
}

std::optional<unsigned> RecordSet::fieldIndex(const FieldSelector& selector) const {
    const unsigned fieldCount = mysql_num_fields(result_);
    if (selector.byName()) {
        const MYSQL_FIELD* fields = mysql_fetch_fields(result_);
        for (unsigned i = 0; i < fieldCount; ++i) {
            if (std::string_view(fields[i].name, fields[i].name_length) == selector.name()) {
                return i;
            }
        }
        return std::nullopt;
    }
    const double index = std::trunc(selector.index());
    if (!(index >= 0.0 && index < fieldCount)) return std::nullopt;
    return static_cast<unsigned>(index);
}

std::optional<FieldValue> RecordSet::field(const FieldSelector& selector) {
    const std::optional<unsigned> index = fieldIndex(selector);
    if (!index) return std::nullopt;

    const MYSQL_ROW_OFFSET cursor = mysql_row_tell(result_);
    MYSQL_ROW row = mysql_fetch_row(result_);
    if (row == nullptr && mysql_num_rows(result_) > 0) {
        mysql_data_seek(result_, mysql_num_rows(result_) - 1);
        row = mysql_fetch_row(result_);
    }
    if (row == nullptr) {
        mysql_row_seek(result_, cursor);
        return std::nullopt;
    }
    const unsigned long* lengths = mysql_fetch_lengths(result_);
    mysql_row_seek(result_, cursor);

    const MYSQL_FIELD* column = mysql_fetch_field_direct(result_, *index);
    return FieldValue{row[*index], row[*index] == nullptr ? 0 : lengths[*index],
                      columnKind(column->type)};
}

}  // namespace catalogue
