// One buffered result of the client library with its row cursor.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <optional>

#include "catalogue/field_value.h"
#include "catalogue/session.h"

namespace catalogue {

class RecordSet {
  public:
    explicit RecordSet(MYSQL_RES* result) : result_(result) {}
    ~RecordSet() { mysql_free_result(result_); }
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    std::int64_t count() const;
    void first();
    bool next();
    bool goTo(std::int64_t position);

    // The field of the record under the cursor (the last record when the cursor is past the
    // end); the cursor stays where it was. std::nullopt for an unknown field or no records.
    std::optional<FieldValue> field(const FieldSelector& selector);

  private:
    std::optional<unsigned> fieldIndex(const FieldSelector& selector) const;

    MYSQL_RES* result_;
};

}  // namespace catalogue
