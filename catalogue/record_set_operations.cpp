// The record set operations of the session: handle checks in front of RecordSet.

#include "catalogue/registry.h"
#include "catalogue/session.h"

namespace catalogue {
namespace {

template <typename Variable>
bool readInto(RecordSetHandle recordSet, const FieldSelector& field, Variable& variable) {
    // Returns false for an unknown handle, an unknown field or a set with no records; the variable
    // is then left untouched.
    RecordSet* set = recordSets().find(recordSet);
    if (set == nullptr) return false;
    const std::optional<FieldValue> value = set->field(field);
    if (!value) return false;
    // The overload of convertField is picked by Variable's type.
    convertField(*value, variable);
    return true;
}

}  // namespace

std::int64_t recordCount(RecordSetHandle recordSet) {
    // An unknown handle counts as zero records, so callers such as the preset readers treat it as
    // an empty result.
    const RecordSet* set = recordSets().find(recordSet);
    return set == nullptr ? 0 : set->count();
}

bool firstRecord(RecordSetHandle recordSet) {
    RecordSet* set = recordSets().find(recordSet);
    // Fails only for an unknown handle; a set with no records still succeeds.
    if (set == nullptr) return false;
    set->first();
    return true;
}

bool nextRecord(RecordSetHandle recordSet) {
    RecordSet* set = recordSets().find(recordSet);
    // With two records and the cursor on the first, the calls return true (second record), true
    // (past the end), then false.
    return set != nullptr && set->next();
}

bool goToRecord(RecordSetHandle recordSet, std::int64_t position) {
    RecordSet* set = recordSets().find(recordSet);
    // A position outside 0 to count-1 returns false and leaves the cursor where it was.
    return set != nullptr && set->goTo(position);
}

void releaseRecordSet(RecordSetHandle recordSet) {
    // Destroying the RecordSet frees the library's result; an unknown handle or 0 changes nothing.
    recordSets().remove(recordSet);
}

bool readField(RecordSetHandle recordSet, FieldSelector field, Text& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, ByteSet& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, bool& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, std::uint8_t& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, short& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, int& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, std::int64_t& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, float& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, double& variable) {
    return readInto(recordSet, field, variable);
}
bool readField(RecordSetHandle recordSet, FieldSelector field, DateTime& variable) {
    return readInto(recordSet, field, variable);
}

}  // namespace catalogue
