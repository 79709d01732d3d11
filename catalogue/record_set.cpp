#include "catalogue/record_set.h"

#include <cmath>

namespace catalogue {

std::int64_t RecordSet::count() const {
    return static_cast<std::int64_t>(mysql_num_rows(result_));
}

void RecordSet::first() {
    mysql_data_seek(result_, 0);
    fetchUnderCursor();
}

bool RecordSet::goTo(std::int64_t position) {
    if (static_cast<std::uint64_t>(position) >= mysql_num_rows(result_)) return false;
    mysql_data_seek(result_, static_cast<std::uint64_t>(position));
    fetchUnderCursor();
    return true;
}

std::optional<unsigned> RecordSet::lookUpField(const FieldSelector& selector) const {
    if (selector.byName()) {
        for (unsigned i = 0; i < fieldCount_; ++i) {
            if (std::string_view(fields_[i].name, fields_[i].name_length) == selector.name()) {
                lastName_ = selector.name();
                lastNameIndex_ = i;
                return i;
            }
        }
        return std::nullopt;
    }
    const double index = std::trunc(selector.index());
    if (!(index >= 0.0 && index < fieldCount_)) return std::nullopt;
    return static_cast<unsigned>(index);
}

// Past the end: the last record. The library's cursor stays past the end as well.
std::optional<FieldValue> RecordSet::lastRecordField(unsigned index) {
    const std::uint64_t count = mysql_num_rows(result_);
    if (count == 0) return std::nullopt;
    mysql_data_seek(result_, count - 1);
    const MYSQL_ROW row = mysql_fetch_row(result_);
    const unsigned long* lengths = mysql_fetch_lengths(result_);
    return FieldValue{row[index], row[index] == nullptr ? 0 : lengths[index],
                      columnKind(fields_[index].type)};
}

}  // namespace catalogue
