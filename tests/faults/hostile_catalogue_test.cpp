// The catalogue layer reads every awkward row of the hostile catalogue as it is stored, finds
// every part by its own name, and leaves the catalogue as it found it.
#include <gtest/gtest.h>

#include "catalogue/schema.h"
#include "tests/faults/hostile_catalogue.h"
#include "tests/faults/hostile_pictures.h"
#include "tests/support/test_database.h"

namespace {

using namespace catalogue;
using faults::Text;
using runtime::gbk;

// Each test gets a new session as the shop user. Teardown checks that the test left as many live
// record sets as it found and that no table's checksum changed.
class HostileCatalogue : public testing::Test {
  protected:
    static constexpr char kHost[] = PEIZHI_TEST_DB_HOSTILE_HOST;

    // The checksums are taken before connecting, so any change made through the session shows at
    // teardown. The record-set baseline is read only after connect and kSetNames, so those steps
    // are not counted against the test.
    void SetUp() override {
        m_before = faults::catalogueChecksums(kHost);
        session = connect(kHost, testsupport::kShopUser, testsupport::shopPassword(),
                          testsupport::kShopDatabase, testsupport::kPort);
        ASSERT_NE(session, 0);
        execute(session, kSetNames);
        m_recordSetsBefore = liveRecordSetCount();
    }

    // Record sets are counted while the session is still open; the checksums are compared after
    // disconnecting.
    void TearDown() override {
        EXPECT_EQ(liveRecordSetCount(), m_recordSetsBefore) << "record sets left behind";
        disconnect(session);
        EXPECT_EQ(faults::catalogueChecksums(kHost), m_before) << "the catalogue changed";
    }

    // Zero means not connected; SetUp stops the test if connect returns it.
    SessionHandle session = 0;

  private:
    std::vector<std::pair<std::string, std::string>> m_before;
    std::size_t m_recordSetsBefore = 0;
};

// A text read from the catalogue ends at its first zero byte.
Text asRead(const Text& stored) {
    // Without a zero byte, find returns npos and substr keeps the whole text. For the name 零 0x00
    // 字节, only the bytes of 零 remain.
    return stored.substr(0, stored.find('\0'));
}

TEST_F(HostileCatalogue, ListsEveryNameAsStoredInTheServersOrder) {
    for (const auto& [table, rows] :
         {std::pair("cpu", faults::cpuRows()), std::pair("srq", faults::srqRows())}) {
        std::vector<Text> expected;
        // The expectation is every stored row in the server's order, each cut as read; a NULL name
        // appears as an empty text.
        for (const auto& row : rows) expected.push_back(asRead(row.name));
        EXPECT_EQ(listColumn(session, table, "mc"), expected) << table;
    }
    const std::vector<Text> many = listColumn(session, "nc", "mc");
    ASSERT_EQ(many.size(), std::size_t(faults::kManyParts));
    // Checks both ends and the middle; element number − 1 holds the part with that number, so
    // many[49 999] is part 50 000.
    for (int number : {1, 2, 50'000, faults::kManyParts})
        EXPECT_EQ(many[std::size_t(number - 1)], faults::manyPartsName(number));
    EXPECT_EQ(listColumn(session, "xsq", "mc"), std::vector<Text>{});
}

// Quotes, backslashes, second bytes of 0x5C, 64 KB, bytes that are no GBK: each name finds its own
// row through the escaped statement. A name cut at its zero byte and the NULL name find nothing.
TEST_F(HostileCatalogue, EveryNameFindsItsOwnPrice) {
    for (const auto& [table, rows] :
         {std::pair("cpu", faults::cpuRows()), std::pair("srq", faults::srqRows())}) {
        for (const auto& [name, price] : rows) {
            // A NULL name reads as empty, and a name with a zero byte is looked up cut short.
            // Neither matches a stored row, so the statement must still succeed and return an
            // empty price.
            const bool findable = !name.empty() && name.find('\0') == Text::npos;
            const PriceLookup lookup = lookUpPrice(session, table, "mc", asRead(name));
            EXPECT_TRUE(lookup.statementOk) << table << " " << name.substr(0, 40);
            EXPECT_EQ(lookup.price, findable ? price : Text())
                << table << " " << name.substr(0, 40);
        }
    }
    EXPECT_EQ(lookUpPrice(session, "nc", "mc", faults::manyPartsName(77'777)).price, "77777");
    // A row in the middle of 100 000 parts, and a name with a slash and a colon looked up whole.
    EXPECT_EQ(lookUpPrice(session, "yp", "mc", gbk(u8"西数 1TB/鲁大师:5")).price, "1");
}

TEST_F(HostileCatalogue, GraphicsCardsWithQuotesAndMissingScores) {
    for (const auto& card : faults::graphicsCards()) {
        const GraphicsCardLookup lookup = lookUpGraphicsCard(session, card.name);
        EXPECT_EQ(lookup.name, card.name);
        EXPECT_EQ(lookup.score, card.score) << card.name;
        EXPECT_EQ(lookup.price, card.price) << card.name;
    }
}

TEST_F(HostileCatalogue, CasePicturesComeBackByteForByte) {
    for (const auto& picture : faults::hostilePictures()) {
        // Picture names are UTF-8 in the fixture and GBK in the catalogue, so each is converted
        // before the lookup.
        const ByteSet bytes =
            lookUpCasePicture(session, gbk(reinterpret_cast<const char8_t*>(picture.name.c_str())));
        // Comparing sizes first reports the two lengths when they differ, which the byte
        // comparison alone would not.
        EXPECT_EQ(bytes.size(), picture.bytes.size()) << picture.name;
        EXPECT_TRUE(bytes == picture.bytes) << picture.name;
    }
    // A NULL tp comes back as an empty byte set.
    EXPECT_EQ(lookUpCasePicture(session, faults::caseWithoutPicture()), ByteSet{});
}

TEST_F(HostileCatalogue, PresetRowsWithNullsMissingRemarksAndNoRows) {
    const PresetReading first = loadPresetRow(session, "bgpzd");
    // count is the number of rows (A1, A2, A3); loading leaves the first row current.
    EXPECT_EQ(first.count, 3);
    ASSERT_TRUE(first.row);
    const auto stored = faults::presetRows("bgpzd");
    EXPECT_EQ(first.row->designation, "A1");
    EXPECT_EQ(std::vector<Text>(first.row->columns.begin(), first.row->columns.end()),
              stored[0].columns);

    // Browse positions start at zero, so position 1 is A2, whose NULL designation and columns all
    // read as empty.
    const PresetReading nulls = browsePresetRow(session, "bgpzd", 1);
    ASSERT_TRUE(nulls.row);
    EXPECT_EQ(nulls.row->designation, "");
    for (const Text& column : nulls.row->columns) EXPECT_EQ(column, "");

    const PresetReading third = browsePresetRow(session, "bgpzd", 2);
    ASSERT_TRUE(third.row);
    // columns[8] is dy and columns[9] is bz, in the order of PresetRowTexts::columns.
    EXPECT_EQ(third.row->columns[8], gbk(u8"零"));         // dy, cut at its zero byte
    EXPECT_EQ(third.row->columns[9], faults::longName());  // bz: 64 KB

    const PresetReading withoutRemarks = loadPresetRow(session, "txpzd");
    ASSERT_TRUE(withoutRemarks.row);
    // txpzd has no bz, so the tenth column holds dy's text again.
    EXPECT_EQ(withoutRemarks.row->columns[9], gbk(u8"航嘉 500W")) << "bz repeats dy";

    // An empty preset table reports zero rows, and browsing it gives no row.
    EXPECT_EQ(loadPresetRow(session, "tjpzd").count, 0);
    EXPECT_FALSE(browsePresetRow(session, "tjpzd", 0).row);
}

}  // namespace
