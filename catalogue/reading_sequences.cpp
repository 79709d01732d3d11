// The statements of the catalogue and the order in which their results are read. Each reading
// has a form that sends its statements ahead and one that reads their answers, so that a caller
// can send what it already knows it will send before it waits; the plain forms do both at once.
#include <string>

#include "catalogue/registry.h"
#include "catalogue/schema.h"

namespace catalogue {
namespace {

// The record set of "SELECT * FROM " + table; the answer to "SET NAMES 'gbk'" is read before it
// and changes nothing, as a failed "SET NAMES" never did.
RecordSetHandle selectAll(SentListing& listing) {
    listing.setNames.accepted();
    return listing.selectAll.takeRecordSet();
}

// <key>='<name>', the name escaped for the connection's character set.
std::string nameCondition(SessionHandle session, std::string_view key, std::string_view name) {
    return std::string(key).append("='").append(escapeText(session, name)).append("'");
}

SentStatement sendSelectByName(SessionHandle session, std::string_view table,
                               std::string_view fieldList, std::string_view name) {
    return sendSelect(session, table, fieldList, nameCondition(session, kNameColumn, name),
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

PresetReading readPreset(SentListing& listing, std::optional<std::int64_t> position) {
    const ScopedRecordSet recordSet(selectAll(listing));
    PresetReading reading;
    reading.count = static_cast<std::int32_t>(recordCount(recordSet));
    if (reading.count == 0) return reading;
    firstRecord(recordSet);
    if (position) goToRecord(recordSet, *position);
    reading.row = readPresetColumns(recordSet);
    return reading;
}

}  // namespace

SentListing sendListing(SessionHandle session, std::string_view table) {
    SentListing listing;
    listing.setNames = send(session, kSetNames);
    listing.selectAll = send(session, std::string(kSelectAllFrom).append(table));
    return listing;
}

std::vector<Text> listColumn(SessionHandle session, std::string_view table,
                             std::string_view column) {
    std::vector<Text> values;
    listColumnInto(session, table, column, values);
    return values;
}

Listing listColumnInto(SessionHandle session, std::string_view table, std::string_view column,
                       std::vector<Text>& values) {
    return listColumnInto(sendListing(session, table), column, values);
}

// The loop works on the record set itself rather than through its handle: what readField(),
// nextRecord() and the text conversion do for each record, comparing before copying.
Listing listColumnInto(SentListing listing, std::string_view column, std::vector<Text>& values) {
    const ScopedRecordSet handle(selectAll(listing));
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
    return loadPresetRow(sendListing(session, table));
}

PresetReading browsePresetRow(SessionHandle session, std::string_view table,
                              std::int64_t position) {
    return browsePresetRow(sendListing(session, table), position);
}

PresetReading loadPresetRow(SentListing listing) {
    return readPreset(listing, std::nullopt);
}

PresetReading browsePresetRow(SentListing listing, std::int64_t position) {
    return readPreset(listing, position);
}

PriceLookup lookUpPrice(SessionHandle session, std::string_view table, std::string_view key,
                        std::string_view name) {
    return readPriceLookup(sendPriceLookup(session, table, key, name));
}

SentPriceLookup sendPriceLookup(SessionHandle session, std::string_view table, std::string_view key,
                                std::string_view name) {
    return {sendSelect(session, table, std::string(key).append(",").append(kPriceColumn),
                       nameCondition(session, key, name), std::string(key).append(" ASC"))};
}

PriceLookup readPriceLookup(SentPriceLookup lookup) {
    const ScopedRecordSet recordSet(lookup.statement.takeRecordSet());
    PriceLookup read;
    read.statementOk = recordSet.get() != 0;
    readField(recordSet, kPriceColumn, read.price);
    return read;
}

GraphicsCardLookup lookUpGraphicsCard(SessionHandle session, std::string_view name) {
    return readGraphicsCardLookup(sendGraphicsCardLookup(session, name));
}

SentGraphicsCardLookup sendGraphicsCardLookup(SessionHandle session, std::string_view name) {
    return {sendSelectByName(session, kGraphicsCardTable, "mc,pf,dj", name)};
}

GraphicsCardLookup readGraphicsCardLookup(SentGraphicsCardLookup lookup) {
    const ScopedRecordSet recordSet(lookup.statement.takeRecordSet());
    GraphicsCardLookup read;
    readField(recordSet, kNameColumn, read.name);
    readField(recordSet, kScoreColumn, read.score);
    readField(recordSet, kPriceColumn, read.price);
    return read;
}

ByteSet lookUpCasePicture(SessionHandle session, std::string_view name) {
    return readCasePictureLookup(sendCasePictureLookup(session, name));
}

SentCasePictureLookup sendCasePictureLookup(SessionHandle session, std::string_view name) {
    return {sendSelectByName(session, kCaseTable, kPictureColumn, name)};
}

ByteSet readCasePictureLookup(SentCasePictureLookup lookup) {
    const ScopedRecordSet recordSet(lookup.statement.takeRecordSet());
    ByteSet picture;
    readField(recordSet, kPictureColumn, picture);
    return picture;
}

}  // namespace catalogue
