// The catalogue's statements and reading sequences, against the test server.
#include <set>
#include <string>

#include "catalogue/registry.h"
#include "catalogue/schema.h"
#include "tests/catalogue/catalogue_test.h"

namespace cataloguetest {
namespace {

using namespace catalogue;
using runtime::gbk;

// Fills a cpu table, the xk and jx tables and three preset tables, then checks the catalogue's
// reading functions against them. listColumn and listColumnInto list one column of every record,
// and loadPresetRow and browsePresetRow read one preset row with its designation and ten columns.
// lookUpPrice, lookUpGraphicsCard and lookUpCasePicture each find one row by name. SentStatements
// records what the session sends, so the tests pin down the "SET NAMES 'gbk'" and the exact select
// texts. Lookups on handle 0 or on a missing table give empty results, each lookup releases its
// record sets, and awkward names find exactly their own row.
class SchemaTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // cpu holds one name twice with two prices and one NULL name. bgpzd's second row carries a
        // note after its cpu and a NULL bz, yxpzd has no bz column, and tjpzd copies bgpzd's
        // columns but has no rows.
        fill(R"sql(
            CREATE TABLE cpu (id INT AUTO_INCREMENT PRIMARY KEY, mc VARCHAR(60), dj VARCHAR(20));
            INSERT INTO cpu (mc, dj) VALUES
                ('英特尔 酷睿i5-12400F', '799'), ('AMD 锐龙5 7500F', '899.9'),
                ('英特尔 酷睿i5-12400F', '829'), (NULL, '1'), ('i3', '499');
            CREATE TABLE xk (mc VARCHAR(60), dj VARCHAR(20), pf INT);
            INSERT INTO xk VALUES ('七彩虹 RTX 4060 Ultra W', '2399', 652310);
            CREATE TABLE jx (mc VARCHAR(60), dj VARCHAR(20), tp MEDIUMBLOB);
            INSERT INTO jx VALUES
                ('乔思伯 D31', '329', x'89504E470D0A1A0A0000000D49484452'),
                ('先马 平头哥 M2', '199', NULL);
            CREATE TABLE bgpzd (dh VARCHAR(20), cpu VARCHAR(80), srq VARCHAR(60),
                zb VARCHAR(60), nc VARCHAR(60), xk VARCHAR(60), xsq VARCHAR(60),
                yp VARCHAR(60), jx VARCHAR(60), dy VARCHAR(60), bz VARCHAR(200));
            INSERT INTO bgpzd VALUES
                ('A款', 'i3', 's1', 'z1', 'n1', 'x1', 'm1', 'y1', 'j1', 'd1', '入门办公'),
                ('B款', 'AMD 锐龙5 7500F/鲁大师:650000', 's2', 'z2', 'n2', 'x2', 'm2',
                 'y2', 'j2', 'd2', NULL),
                ('C款', 'i5', 's3', 'z3', 'n3', 'x3', 'm3', 'y3', 'j3', 'd3', '三年质保');
            CREATE TABLE yxpzd (dh VARCHAR(20), cpu VARCHAR(80), srq VARCHAR(60),
                zb VARCHAR(60), nc VARCHAR(60), xk VARCHAR(60), xsq VARCHAR(60),
                yp VARCHAR(60), jx VARCHAR(60), dy VARCHAR(60));
            INSERT INTO yxpzd VALUES ('G1', 'c', 's', 'z', 'n', 'x', 'm', 'y', 'j', '电源');
            CREATE TABLE tjpzd LIKE bgpzd;
        )sql");
        session = connectAsShop();
        ASSERT_NE(session, 0);
    }

    SessionHandle session = 0;
};

// A plain TEST with no server: the first preset columns are the category tables in the same order,
// and the last one is the remarks column.
TEST(CatalogueTables, PresetColumnsFollowTheCategoryRows) {
    for (std::size_t i = 0; i < kCategoryTables.size(); ++i) {
        EXPECT_EQ(kPresetColumns[i], kCategoryTables[i]);
    }
    EXPECT_EQ(kPresetColumns.back(), kRemarksColumn);
}

TEST_F(SchemaTest, ListColumnGivesEveryRecordInServerOrder) {
    // Collects the statements the session sends from here on.
    const SentStatements sent(session);
    // Every record in server order, the duplicate name included and the NULL name read as empty
    // text.
    EXPECT_EQ(listColumn(session, "cpu", "mc"),
              (std::vector<Text>{gbk(u8"英特尔 酷睿i5-12400F"), gbk(u8"AMD 锐龙5 7500F"),
                                 gbk(u8"英特尔 酷睿i5-12400F"), "", "i3"}));
    // listColumn selects every column with SELECT * and reads mc from each record.
    EXPECT_EQ(sent.read(), (std::vector<std::string>{"SET NAMES 'gbk'", "SELECT * FROM cpu"}));
}

TEST_F(SchemaTest, ListColumnOfNothing) {
    // An empty table, a missing table and session 0 all give an empty list.
    EXPECT_EQ(listColumn(session, "tjpzd", "cpu"), std::vector<Text>{});
    EXPECT_EQ(listColumn(session, "no_such_table", "mc"), std::vector<Text>{});
    EXPECT_EQ(listColumn(0, "cpu", "mc"), std::vector<Text>{});
    // A column that is not there: every read fails and the variable stays empty.
    EXPECT_EQ(listColumn(session, "cpu", "MC"), std::vector<Text>(5));
}

// Reading a listing over the list held: it compares, overwrites what differs, and leaves the list
// alone when there is nothing to list.
TEST_F(SchemaTest, ListColumnIntoTellsWhetherTheListHeldTheListingAlready) {
    // The listing as read fresh, which every case below must end up holding.
    const std::vector<Text> listing = listColumn(session, "cpu", "mc");
    // Copies the listing with one entry replaced.
    const auto changedAt = [&](std::size_t at, Text value) {
        std::vector<Text> held = listing;
        held[at] = std::move(value);
        return held;
    };
    std::vector<Text> longer = listing;
    longer.push_back("i3");
    // The outcome is same only when the length and every entry match byte for byte; a shorter,
    // longer or altered list is changed and gets overwritten.
    const std::pair<std::vector<Text>, Listing> cases[] = {
        {listing, Listing::same},
        {{}, Listing::changed},
        {std::vector<Text>(listing.begin(), listing.end() - 1), Listing::changed},
        {longer, Listing::changed},
        {changedAt(3, "x"), Listing::changed},  // the NULL name is read as ""
        {changedAt(1, listing[1] + " "), Listing::changed},
        {changedAt(4, "I3"), Listing::changed},
    };
    for (const auto& [held, outcome] : cases) {
        std::vector<Text> values = held;
        EXPECT_EQ(listColumnInto(session, "cpu", "mc", values), outcome) << held.size();
        EXPECT_EQ(values, listing);
    }
    std::vector<Text> values = listing;
    // With nothing to list the outcome is none, and the held list stays as it was.
    EXPECT_EQ(listColumnInto(session, "tjpzd", "cpu", values), Listing::none);
    EXPECT_EQ(listColumnInto(0, "cpu", "mc", values), Listing::none);
    EXPECT_EQ(values, listing);
    // No record set is left open by any of the listings above.
    EXPECT_EQ(liveRecordSetCount(), 0u);

    // A name is its bytes up to the first zero byte, compared as such.
    fill("CREATE TABLE nc (mc VARBINARY(20)); INSERT INTO nc VALUES (x'41004200'), ('AB')");
    // The first row reads as "A", so the held "AB" differs and the outcome is changed; the second
    // call then finds the list equal.
    values = {"AB", "AB"};
    EXPECT_EQ(listColumnInto(session, "nc", "mc", values), Listing::changed);
    EXPECT_EQ(values, (std::vector<Text>{"A", "AB"}));
    EXPECT_EQ(listColumnInto(session, "nc", "mc", values), Listing::same);
}

// The listing sends its own "SET NAMES 'gbk'": it speaks gbk even after the session was
// switched to another character set.
TEST_F(SchemaTest, ListColumnSwitchesToGbk) {
    // The session is switched to utf8mb4 first, and the listing's own SET NAMES brings gbk back,
    // so the name matches its gbk bytes.
    ASSERT_TRUE(execute(session, "SET NAMES 'utf8mb4'"));
    EXPECT_EQ(listColumn(session, "cpu", "mc").at(1), gbk(u8"AMD 锐龙5 7500F"));
}

TEST_F(SchemaTest, LoadPresetRowReadsTheFirstRow) {
    const SentStatements sent(session);
    // The designation comes from dh and the ten columns follow in order, ending with bz.
    const PresetReading reading = loadPresetRow(session, "bgpzd");
    EXPECT_EQ(reading.count, 3);
    ASSERT_TRUE(reading.row.has_value());
    EXPECT_EQ(reading.row->designation, gbk(u8"A款"));
    EXPECT_EQ(reading.row->columns, (std::array<Text, 10>{"i3", "s1", "z1", "n1", "x1", "m1", "y1",
                                                          "j1", "d1", gbk(u8"入门办公")}));
    EXPECT_EQ(sent.read(), (std::vector<std::string>{"SET NAMES 'gbk'", "SELECT * FROM bgpzd"}));
}

TEST_F(SchemaTest, BrowsePresetRowGoesToThePositionOrTheFirstRow) {
    const struct {
        std::int64_t position;
        const char8_t* designation;
    } cases[] = {{0, u8"A款"}, {1, u8"B款"}, {2, u8"C款"}, {3, u8"A款"}, {-1, u8"A款"}};
    for (const auto& c : cases) {
        const PresetReading reading = browsePresetRow(session, "bgpzd", c.position);
        EXPECT_EQ(reading.count, 3);
        ASSERT_TRUE(reading.row.has_value());
        EXPECT_EQ(reading.row->designation, gbk(c.designation)) << c.position;
    }
    const PresetReading second = browsePresetRow(session, "bgpzd", 1);
    // The cell comes back whole, note and all, and a NULL bz reads as empty text.
    EXPECT_EQ(second.row->columns[0], gbk(u8"AMD 锐龙5 7500F/鲁大师:650000"));
    EXPECT_EQ(second.row->columns[9], "");  // bz is NULL
}

// Without a bz column the remarks repeat the value read before them (dy).
TEST_F(SchemaTest, MissingPresetColumnRepeatsThePreviousColumn) {
    const PresetReading reading = loadPresetRow(session, "yxpzd");
    ASSERT_TRUE(reading.row.has_value());
    EXPECT_EQ(reading.row->columns[8], gbk(u8"电源"));
    EXPECT_EQ(reading.row->columns[9], gbk(u8"电源"));
}

TEST_F(SchemaTest, EmptyOrMissingPresetTableHasNoRow) {
    // An empty table and a missing one both give count 0 and no row, from either function.
    for (const char* table : {"tjpzd", "no_such_table"}) {
        const PresetReading loaded = loadPresetRow(session, table);
        EXPECT_EQ(loaded.count, 0) << table;
        EXPECT_FALSE(loaded.row.has_value()) << table;
        const PresetReading browsed = browsePresetRow(session, table, 0);
        EXPECT_EQ(browsed.count, 0) << table;
        EXPECT_FALSE(browsed.row.has_value()) << table;
    }
}

TEST_F(SchemaTest, LookUpPrice) {
    const SentStatements sent(session);
    // statementOk says the select ran, and the price is empty when no row matched; together they
    // tell a missing name from a failed statement.
    const PriceLookup found = lookUpPrice(session, "cpu", "mc", gbk(u8"AMD 锐龙5 7500F"));
    EXPECT_TRUE(found.statementOk);
    EXPECT_EQ(found.price, "899.9");

    const PriceLookup plain = lookUpPrice(session, "cpu", "mc", "i3");
    EXPECT_EQ(plain.price, "499");

    const PriceLookup missing = lookUpPrice(session, "cpu", "mc", "i9");
    EXPECT_TRUE(missing.statementOk);
    EXPECT_EQ(missing.price, "");

    const PriceLookup failed = lookUpPrice(session, "no_such_table", "mc", "i3");
    EXPECT_FALSE(failed.statementOk);
    EXPECT_EQ(failed.price, "");

    EXPECT_FALSE(lookUpPrice(0, "cpu", "mc", "i3").statementOk);

    const std::vector<std::string> statements = sent.read();
    // Four statements for five lookups, since the lookup on handle 0 adds none here. Index 1 is
    // the i3 lookup and index 3 the missing-table one.
    ASSERT_EQ(statements.size(), 4u);
    EXPECT_EQ(statements[1], "select mc,dj from cpu where mc='i3' order by mc ASC");
    EXPECT_EQ(statements[3], "select mc,dj from no_such_table where mc='i3' order by mc ASC");
}

TEST_F(SchemaTest, DuplicateNameFindsOneOfItsRows) {
    // Two rows share this name, and ordering by mc leaves the order between ties open, so either
    // price is accepted.
    const PriceLookup lookup = lookUpPrice(session, "cpu", "mc", gbk(u8"英特尔 酷睿i5-12400F"));
    EXPECT_TRUE(lookup.price == "799" || lookup.price == "829") << lookup.price;
}

TEST_F(SchemaTest, LookUpGraphicsCard) {
    const SentStatements sent(session);
    const GraphicsCardLookup card = lookUpGraphicsCard(session, gbk(u8"七彩虹 RTX 4060 Ultra W"));
    EXPECT_EQ(card.name, gbk(u8"七彩虹 RTX 4060 Ultra W"));
    EXPECT_EQ(card.score, "652310");
    EXPECT_EQ(card.price, "2399");

    // With no colon after the note, the name is looked up whole and matches no row, so all three
    // fields stay empty.
    const GraphicsCardLookup noted =
        lookUpGraphicsCard(session, gbk(u8"七彩虹 RTX 4060 Ultra W/鲁大师652310"));
    EXPECT_EQ(noted.name, "");
    EXPECT_EQ(noted.score, "");
    EXPECT_EQ(noted.price, "");

    lookUpGraphicsCard(session, "x");
    // The third statement sent here selects mc, pf and dj by name, ordered by mc.
    EXPECT_EQ(sent.read().at(2), "select mc,pf,dj from xk where mc='x' order by mc ASC");
}

TEST_F(SchemaTest, LookUpCasePicture) {
    const SentStatements sent(session);
    // The tp bytes come back in full; a NULL picture, a missing case and handle 0 give an empty
    // byte set.
    EXPECT_EQ(lookUpCasePicture(session, gbk(u8"乔思伯 D31")),
              (ByteSet{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                       0x48, 0x44, 0x52}));
    EXPECT_EQ(lookUpCasePicture(session, gbk(u8"先马 平头哥 M2")), ByteSet{});
    EXPECT_EQ(lookUpCasePicture(session, "no such case"), ByteSet{});
    EXPECT_EQ(lookUpCasePicture(0, gbk(u8"乔思伯 D31")), ByteSet{});
    EXPECT_EQ(sent.read().at(2), "select tp from jx where mc='no such case' order by mc ASC");
}

TEST_F(SchemaTest, LookupsReleaseTheirRecordSets) {
    // Each function runs repeatedly, and the number of held record sets must not grow.
    const std::size_t before = recordSets().size();
    for (int i = 0; i < 10; ++i) {
        lookUpPrice(session, "cpu", "mc", "i3");
        lookUpGraphicsCard(session, "x");
        lookUpCasePicture(session, "x");
        listColumn(session, "cpu", "mc");
        loadPresetRow(session, "bgpzd");
        browsePresetRow(session, "bgpzd", 2);
    }
    EXPECT_EQ(recordSets().size(), before);
}

// Names that the statement's quotes would not hold unescaped: each finds its own row, once, and
// nothing else.
TEST_F(SchemaTest, AwkwardNamesFindExactlyTheirRow) {
    // The names hold quotes, backslashes, a text shaped like an extra condition, and gbk
    // characters whose second byte is a backslash.
    fill(R"sql(
        CREATE TABLE srq (mc VARCHAR(60), dj VARCHAR(20));
        INSERT INTO srq VALUES
            ('Tom''s 风扇', '101'), ('誠品 散热器', '102'), ('籠''', '103'),
            ('C:\\风扇\\', '104'), ('x'' OR ''1''=''1', '105'), ('plain', '106'),
            ('淺色\\''', '107');
    )sql");
    const struct {
        const char8_t* name;
        const char* price;
    } cases[] = {
        {u8"Tom's 风扇", "101"}, {u8"誠品 散热器", "102"},  // 誠 is D5 5C in gbk
        {u8"籠'", "103"},                                   // BB 5C, then a quote
        {u8"C:\\风扇\\", "104"}, {u8"x' OR '1'='1", "105"}, {u8"淺色\\'", "107"},  // 淺 is 9C 5C
    };
    for (const auto& c : cases) {
        const Text name = gbk(c.name);
        // Each name must find its price through lookUpPrice, and, escaped with escapeText, match
        // exactly one row through selectRecords.
        const PriceLookup lookup = lookUpPrice(session, "srq", "mc", name);
        EXPECT_TRUE(lookup.statementOk) << name;
        EXPECT_EQ(lookup.price, c.price) << name;
        const ScopedRecordSet rows(
            selectRecords(session, "srq", "mc,dj", "mc='" + escapeText(session, name) + "'", ""));
        EXPECT_EQ(recordCount(rows), 1) << name;
    }

    // A lone gbk lead byte before a quote must not take the escaping backslash as its second byte.
    for (const Text& name : {Text("\xBF' OR '1'='1"), Text("\xBF\\' OR 1=1 -- "),
                             Text("' OR 1=1 -- "), Text("\xD5")}) {
        // These names match no row, so the statement must still run and find nothing.
        const PriceLookup lookup = lookUpPrice(session, "srq", "mc", name);
        EXPECT_TRUE(lookup.statementOk) << name;
        EXPECT_EQ(lookup.price, "") << name;
    }
}

}  // namespace
}  // namespace cataloguetest
