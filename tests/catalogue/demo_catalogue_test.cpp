// The demo catalogue (catalogue/demo) holds together: every part that a preset names is in its
// category table, and the case pictures come in the formats the picture box shows.
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "catalogue/schema.h"
#include "tests/catalogue/catalogue_test.h"

namespace cataloguetest {
namespace {

using namespace catalogue;
using runtime::gbk;

// Loads the demo catalogue into the test database, connects a shop session and checks that the
// catalogue holds together. For each preset table it reads every row by position and looks each
// category cell up in the category table with the same index. Graphics cards go through their own
// lookup, which must give a price and a score, and other cells are priced by name after pricedName
// strips a trailing note. It also bounds how many parts each category table lists. Case pictures
// are sorted by their leading bytes, and the catalogue must have four formats and at least one
// case without a picture.
class DemoCatalogueTest : public CatalogueTest {
  protected:
    // Runs the base set-up before loading the demo data, and connects only after the data is in; a
    // zero session handle fails the test during set-up.
    void SetUp() override {
        CatalogueTest::SetUp();
        testsupport::loadDemoCatalogue(m_database);
        session = connectAsShop();
        ASSERT_NE(session, 0);
    }

    // Stays zero until SetUp connects; the tests treat zero as no connection.
    SessionHandle session = 0;
};

// The name a preset cell is priced by: the part before "/" when "/鲁大师:" follows it.
Text pricedName(const Text& cell) {
    // For "X/<note>:650000" the part X is returned only when the note text follows the slash
    // directly and a colon follows the note, so "X/<note>650000" with no colon, or a cell with no
    // slash, comes back whole.
    const std::size_t slash = cell.find('/');
    // The note is converted to gbk so it compares byte for byte with cells read over the gbk
    // session.
    const Text note = gbk(u8"鲁大师");
    if (slash != Text::npos && cell.compare(slash + 1, note.size(), note) == 0 &&
        cell.find(':', slash + 1) == slash + 1 + note.size()) {
        return cell.substr(0, slash);
    }
    return cell;
}

TEST_F(DemoCatalogueTest, EveryPresetPartHasAPrice) {
    for (const std::string_view presetTable : kPresetTables) {
        // loadPresetRow is used here only for the row count; the rows themselves are then fetched
        // one at a time by position.
        const PresetReading first = loadPresetRow(session, presetTable);
        // Each preset table must hold 3 to 12 rows; the ASSERT stops the test at the first table
        // outside that range.
        ASSERT_GE(first.count, 3) << presetTable;
        ASSERT_LE(first.count, 12) << presetTable;
        for (std::int64_t row = 0; row < first.count; ++row) {
            const PresetReading reading = browsePresetRow(session, presetTable, row);
            ASSERT_TRUE(reading.row.has_value());
            EXPECT_FALSE(reading.row->designation.empty());
            // Preset columns line up with kCategoryTables by index, so column i is priced in
            // category table i.
            for (std::size_t i = 0; i < kCategoryTables.size(); ++i) {
                const Text& cell = reading.row->columns[i];
                const std::string_view table = kCategoryTables[i];
                if (table == kGraphicsCardTable) {
                    if (cell.empty()) continue;  // an office machine on the processor's graphics
                    // Graphics cards are checked through their own lookup, which must return both
                    // a price and a score.
                    const GraphicsCardLookup card = lookUpGraphicsCard(session, cell);
                    EXPECT_FALSE(card.price.empty()) << presetTable << " " << row;
                    EXPECT_FALSE(card.score.empty()) << presetTable << " " << row;
                } else {
                    // Every other cell is priced by name in the table's mc column, with any
                    // trailing note removed first.
                    EXPECT_FALSE(lookUpPrice(session, table, "mc", pricedName(cell)).price.empty())
                        << presetTable << " " << row << " " << table;
                }
            }
        }
    }
}

TEST_F(DemoCatalogueTest, CategoryTablesHoldTenToThirtyParts) {
    for (const std::string_view table : kCategoryTables) {
        // One name is listed per record, so duplicate names each count.
        const std::size_t parts = listColumn(session, table, "mc").size();
        EXPECT_GE(parts, 10u) << table;
        EXPECT_LE(parts, 30u) << table;
    }
}

TEST_F(DemoCatalogueTest, CasePicturesComeInFourFormats) {
    // Counts pictures per format, but only the number of distinct formats is checked at the end.
    std::map<std::string, int> formats;
    int withoutPicture = 0;
    for (const Text& name : listColumn(session, kCaseTable, "mc")) {
        const ByteSet picture = lookUpCasePicture(session, name);
        // An empty byte set means the case has no picture; it is counted, not failed.
        if (picture.empty()) {
            ++withoutPicture;
            continue;
        }
        // At least 26 bytes, so the 8-byte head and the PNG check of index 25 stay inside the
        // picture.
        ASSERT_GE(picture.size(), 26u);
        // Eight bytes cover every signature tested below; the longest is the six-byte GIF one.
        const std::string head(picture.begin(), picture.begin() + 8);
        if (head.starts_with("\x89PNG")) {
            ++formats["png"];
            EXPECT_EQ(picture[25], 6) << "PNG with an alpha channel";
        } else if (head.starts_with("\xFF\xD8")) {
            ++formats["jpeg"];
        } else if (head.starts_with("GIF89a")) {
            ++formats["gif"];
            const std::string bytes(picture.begin(), picture.end());
            // The whole picture is searched, because the marker text lies beyond the head.
            EXPECT_NE(bytes.find("NETSCAPE2.0"), std::string::npos) << "an animated GIF";
        } else if (head.starts_with("BM")) {
            ++formats["bmp"];
        } else {
            ADD_FAILURE() << "unknown picture format for " << name;
        }
    }
    // Each of the four branches must be hit at least once, and at least one case must have no
    // picture.
    EXPECT_EQ(formats.size(), 4u);
    EXPECT_GE(withoutPicture, 1);
}

}  // namespace
}  // namespace cataloguetest
