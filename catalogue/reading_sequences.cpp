// The statements of the catalogue and the order in which their results are read.
#include <string>

#include "catalogue/registry.h"
#include "catalogue/schema.h"

namespace catalogue {
namespace {

// "SET NAMES 'gbk'", then "SELECT * FROM " + table; the record set of the second.
RecordSetHandle selectAll(SessionHandle session, std::string_view table) {
    execute(session, kSetNames);
    execute(session, std::string(kSelectAllFrom).append(table));
    return getRecordSet(session);
}

// <key>='<name>', the name escaped for the connection's character set.
std::string nameCondition(SessionHandle session, std::string_view key, std::string_view name) {
    return std::string(key).append("='").append(escapeText(session, name)).append("'");
}

RecordSetHandle selectByName(SessionHandle session, std::string_view table,
                             std::string_view fieldList, std::string_view name) {
    return selectRecords(session, table, fieldList, nameCondition(session, kNameColumn, name),
                         std::string(kNameColumn).append(" ASC"));
}

PresetRow readPresetColumns(RecordSetHandle recordSet) {
    PresetRow row;
    readField(recordSet, kDesignationColumn, row.designation);
    Text value;
    for (std::size_t i = 0; i < kPresetColumns.size(); ++i) {
        readField(recordSet, kPresetColumns[i], value);
        row.columns[i] = value;
    }
    return row;
}

PresetReading readPreset(SessionHandle session, std::string_view table,
                         std::optional<std::int64_t> position) {
    const ScopedRecordSet recordSet(selectAll(session, table));
    PresetReading reading;
    reading.count = static_cast<std::int32_t>(recordCount(recordSet));
    if (reading.count == 0) return reading;
    firstRecord(recordSet);
    if (position) goToRecord(recordSet, *position);
    reading.row = readPresetColumns(recordSet);
    return reading;
}

}  // namespace

std::vector<Text> listColumn(SessionHandle session, std::string_view table,
                             std::string_view column) {
    std::vector<Text> values;
    listColumnInto(session, table, column, values);
    return values;
}

// The loop works on the record set itself rather than through its handle: what readField(),
// nextRecord() and the text conversion do for each record, comparing before copying.
Listing listColumnInto(SessionHandle session, std::string_view table, std::string_view column,
                       std::vector<Text>& values) {
    const ScopedRecordSet handle(selectAll(session, table));
    const std::int32_t count = static_cast<std::int32_t>(recordCount(handle));
    if (count <= 0) return Listing::none;
    RecordSet& recordSet = *recordSets().find(handle);
    const std::size_t size = static_cast<std::size_t>(count);
    bool changed = values.size() != size;
    values.resize(size);
    recordSet.first();
    const FieldSelector field(column);
    for (Text& value : values) {
        // A column the table lacks leaves every value empty.
        const std::optional<FieldValue> read = recordSet.field(field);
        const std::string_view bytes = read ? fieldText(*read) : std::string_view();
        if (value != bytes) {
            value.assign(bytes);
            changed = true;
        }
        recordSet.next();
    }
    return changed ? Listing::changed : Listing::same;
}

PresetReading loadPresetRow(SessionHandle session, std::string_view table) {
    return readPreset(session, table, std::nullopt);
}

PresetReading browsePresetRow(SessionHandle session, std::string_view table,
                              std::int64_t position) {
    return readPreset(session, table, position);
}

PriceLookup lookUpPrice(SessionHandle session, std::string_view table, std::string_view key,
                        std::string_view name) {
    const ScopedRecordSet recordSet(
        selectRecords(session, table, std::string(key).append(",").append(kPriceColumn),
                      nameCondition(session, key, name), std::string(key).append(" ASC")));
    PriceLookup lookup;
    lookup.statementOk = recordSet.get() != 0;
    readField(recordSet, kPriceColumn, lookup.price);
    return lookup;
}

GraphicsCardLookup lookUpGraphicsCard(SessionHandle session, std::string_view name) {
    const ScopedRecordSet recordSet(selectByName(session, kGraphicsCardTable, "mc,pf,dj", name));
    GraphicsCardLookup lookup;
    readField(recordSet, kNameColumn, lookup.name);
    readField(recordSet, kScoreColumn, lookup.score);
    readField(recordSet, kPriceColumn, lookup.price);
    return lookup;
}

ByteSet lookUpCasePicture(SessionHandle session, std::string_view name) {
    const ScopedRecordSet recordSet(selectByName(session, kCaseTable, kPictureColumn, name));
    ByteSet picture;
    readField(recordSet, kPictureColumn, picture);
    return picture;
}

}  // namespace catalogue
