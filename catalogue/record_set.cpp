/*
 * Counts records, moves the cursor and finds fields in the client library's buffered result. Each
 * move ends in fetchUnderCursor, so m_row follows the library's position.
 */
#include "catalogue/record_set.h"

#include <cmath>

namespace catalogue {

std::int64_t RecordSet::count() const {
    return static_cast<std::int64_t>(mysql_num_rows(m_result));
}

void RecordSet::first() {
    mysql_data_seek(m_result, 0);
    fetchUnderCursor();
}

bool RecordSet::goTo(std::int64_t position) {
    // A negative position turns into a huge unsigned value and is refused, so -1 returns false
    // with the cursor left as it was.
    if (static_cast<std::uint64_t>(position) >= mysql_num_rows(m_result)) return false;
    mysql_data_seek(m_result, static_cast<std::uint64_t>(position));
    fetchUnderCursor();
    return true;
}

std::optional<unsigned> RecordSet::lookUpField(const FieldSelector& selector) const {
    if (selector.byName()) {
        for (unsigned i = 0; i < m_fieldCount; ++i) {
            if (std::string_view(m_fields[i].name, m_fields[i].name_length) == selector.name()) {
                // Only lookups by name are cached, so fieldIndex can skip the scan when the next
                // record asks for the same name.
                m_lastName = selector.name();
                m_lastNameIndex = i;
                return i;
            }
        }
        return std::nullopt;
    }
    // 2.7 selects field 2; NaN and negative indexes fail the test below.
    const double index = std::trunc(selector.index());
    if (!(index >= 0.0 && index < m_fieldCount)) return std::nullopt;
    return static_cast<unsigned>(index);
}

// Past the end: the last record. The library's cursor stays past the end as well.
std::optional<FieldValue> RecordSet::lastRecordField(unsigned index) {
    const std::uint64_t count = mysql_num_rows(m_result);
    if (count == 0) return std::nullopt;
    mysql_data_seek(m_result, count - 1);
    // This fetch leaves the library's cursor past the end again, and m_row stays nullptr.
    const MYSQL_ROW row = mysql_fetch_row(m_result);
    const unsigned long* lengths = mysql_fetch_lengths(m_result);
    return FieldValue{row[index], row[index] == nullptr ? 0 : lengths[index],
                      columnKind(m_fields[index].type)};
}

}  // namespace catalogue
