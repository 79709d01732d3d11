// One buffered result of the client library with its row cursor.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/field_value.h"
#include "catalogue/session.h"

namespace catalogue {

// The record under the cursor is fetched from the client library as the cursor moves, so that
// reading its fields touches neither the library's cursor nor its lengths again.
class RecordSet {
  public:
    explicit RecordSet(MYSQL_RES* result)
        : m_result(result),
          m_fields(mysql_fetch_fields(result)),
          m_fieldCount(mysql_num_fields(result)) {
        fetchUnderCursor();
    }
    ~RecordSet() { mysql_free_result(m_result); }
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    std::int64_t count() const;
    void first();
    bool goTo(std::int64_t position);
    bool next() {
        if (m_row == nullptr) return false;
        fetchUnderCursor();
        return true;
    }

    // The field of the record under the cursor (the last record when the cursor is past the
    // end); the cursor stays where it was. std::nullopt for an unknown field or no records.
    // Inline, with what it needs, for the read loops.
    std::optional<FieldValue> field(const FieldSelector& selector) {
        const std::optional<unsigned> index = fieldIndex(selector);
        if (!index) return std::nullopt;
        if (m_row == nullptr) return lastRecordField(*index);
        // The library's lengths are those of the record fetched last, which is this one.
        if (m_lengths == nullptr) m_lengths = mysql_fetch_lengths(m_result);
        return FieldValue{m_row[*index], m_row[*index] == nullptr ? 0 : m_lengths[*index],
                          columnKind(m_fields[*index].type)};
    }

  private:
    static ColumnKind columnKind(enum_field_types type) {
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
    std::optional<unsigned> fieldIndex(const FieldSelector& selector) const {
        if (selector.byName() && m_lastNameIndex && sameBytes(selector.name(), m_lastName))
            return m_lastNameIndex;
        return lookUpField(selector);
    }
    // Field names are a few bytes long: compared in place rather than through a call to memcmp.
    static bool sameBytes(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    std::optional<unsigned> lookUpField(const FieldSelector& selector) const;
    std::optional<FieldValue> lastRecordField(unsigned index);
    // Fetches the record at the library's cursor, which then stands one record further on.
    void fetchUnderCursor() {
        m_row = mysql_fetch_row(m_result);
        m_lengths = nullptr;
    }

    MYSQL_RES* m_result;
    const MYSQL_FIELD* m_fields;
    unsigned m_fieldCount;
    // The name looked up last and its index: a read loop asks for the same field at every record.
    mutable std::string m_lastName;
    mutable std::optional<unsigned> m_lastNameIndex;
    MYSQL_ROW m_row = nullptr;                 // the record under the cursor; nullptr past the end
    const unsigned long* m_lengths = nullptr;  // its field lengths once a field has been read
};

}  // namespace catalogue
