// The quotation's rules without a window, on the test server: part lists, picks and prices, the
// total, the case picture, the presets with their browsing, the refresh that prices a shown row,
// and the clock's texts.
#include <map>
#include <vector>

#include "picture_fixtures.h"
#include "quotation/quotation.h"
#include "quotation_database.h"

namespace quotationtest {
namespace {

using quotation::RowState;
using runtime::Text;

// Used as indexes into the quotation's rows and the display maps: cpu is 0 through dy 8. The
// Preset values index the four presets from graphics 0 to special 3.
enum Row : std::size_t { cpu, srq, zb, nc, xk, xsq, yp, jx, dy };
enum Preset : std::size_t { graphics, office, gaming, special };

// What the window would show: the last value of every write, and the writes in order.
struct ShownDisplay : quotation::QuotationDisplay {
    std::map<std::size_t, Text> names, prices, captions, presetCaptions;
    std::map<std::size_t, RowState> states;
    std::map<std::size_t, std::vector<Text>> lists;
    // Counted through clearPartListSelection.
    std::map<std::size_t, int> sameLists;  // how often a list was filled again unchanged
    Text total, configuration, remarks;
    runtime::ByteSet picture;
    int pictureWrites = 0;
    // The range starts at 0 to 100, so a test that expects a maximum of 0 can tell that the range
    // was really written.
    int minimum = 0, maximum = 100, position = 0;

    void showName(std::size_t row, const Text& name) override { names[row] = name; }
    void showPrice(std::size_t row, const Text& price) override { prices[row] = price; }
    void showRowState(std::size_t row, RowState state) override { states[row] = state; }
    void showPartList(std::size_t row, const std::vector<Text>& names) override {
        lists[row] = names;
    }
    // The tests expect this call in place of a list write when a refill lists the same names
    // again. Counting it is how sameLists tells an unchanged refill from a new list.
    void clearPartListSelection(std::size_t row) override { ++sameLists[row]; }
    void showCategoryCaption(std::size_t row, const Text& caption) override {
        captions[row] = caption;
    }
    void showTotal(const Text& shown) override { total = shown; }
    void showCasePicture(const runtime::ByteSet& shown) override {
        picture = shown;
        ++pictureWrites;
    }
    void showPresetCaption(std::size_t preset, const Text& caption) override {
        presetCaptions[preset] = caption;
    }
    void showConfigurationCaption(const Text& caption) override { configuration = caption; }
    void showRemarks(const Text& shown) override { remarks = shown; }
    void showPresetRange(int min, int max) override {
        minimum = min;
        maximum = max;
    }
    void showPresetPosition(int shown) override { position = shown; }
};

class QuotationTest : public QuotationDatabaseTest {
  protected:
    void TearDown() override {
        // The shop session is closed before the base class drops the database it is connected to.
        catalogue::disconnect(m_state.session());
        QuotationDatabaseTest::TearDown();
    }

    // The quotation on the shop's session, as the window has it after its creation.
    quotation::Quotation& open() {
        // The session must be in place before initialise, which reads the tables on it; the
        // creation test expects all four preset captions to be written by then.
        m_state.setSession(connectAsShop());
        EXPECT_NE(m_state.session(), 0);
        m_quotation.initialise();
        return m_quotation;
    }

    // These read the quotation's own rows, not m_shown, and convert the stored GBK to UTF-8 for
    // comparison with literals.
    std::string name(Row row) const { return utf8(m_quotation.row(row).name); }
    std::string price(Row row) const { return utf8(m_quotation.row(row).price); }
    std::string total() const { return utf8(m_quotation.total()); }

    quotation::QuotationState m_state;
    ShownDisplay m_shown;
    quotation::Quotation m_quotation{m_state, m_shown};
};

std::vector<std::string> utf8s(const std::vector<Text>& texts) {
    std::vector<std::string> converted;
    for (const Text& text : texts) converted.push_back(utf8(text));
    return converted;
}

// The text as it stands between single quotes in SQL.
std::string sqlText(std::string text) {
    // Doubles each single quote. After an insert at position at, the original quote stands at at +
    // 1, so the next search starts at at + 2, past both; "a'b" becomes "a''b".
    for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
        text.insert(at, 1, '\'');
    return text;
}

// ---- category rows

TEST_F(QuotationTest, AListHoldsEachNameOnceInServerOrderAndFollowsTheTableAsItIsNow) {
    // Server order here is insertion order. Only exact repeats drop out: of B, A, B, C, b, "C "
    // the list keeps B, A, C, b, "C ", because case and a trailing space make distinct entries.
    fill(
        "INSERT INTO cpu (mc, dj) VALUES ('B', '1'), ('A', '2'), ('B', '3'), ('C', '4'),"
        " ('b', '5'), ('C ', '6')");
    auto& quotation = open();
    ASSERT_TRUE(quotation.showCategoryChoice(cpu));
    EXPECT_EQ(utf8s(*quotation.row(cpu).parts),
              (std::vector<std::string>{"B", "A", "C", "b", "C "}));
    EXPECT_EQ(m_shown.lists[cpu], *quotation.row(cpu).parts);
    EXPECT_EQ(m_shown.states[cpu], RowState::openChoice) << "shown while its list drops down";
    quotation.endCategoryChoice(cpu);
    EXPECT_EQ(quotation.row(cpu).state, RowState::showingPart);

    fill("DELETE FROM cpu; INSERT INTO cpu (mc, dj) VALUES ('D', '1')");
    ASSERT_TRUE(quotation.showCategoryChoice(cpu));
    EXPECT_EQ(utf8s(*quotation.row(cpu).parts), std::vector<std::string>{"D"});

    // Emptying the table makes fillPartList return false and leaves "D" in place.
    // showCategoryChoice still succeeds because the row already has a list.
    fill("DELETE FROM cpu");  // an empty table keeps the list it had
    EXPECT_FALSE(quotation.fillPartList(cpu));
    EXPECT_TRUE(quotation.showCategoryChoice(cpu));
    EXPECT_EQ(utf8s(*quotation.row(cpu).parts), std::vector<std::string>{"D"});
}

// A list filled again from a table that has not changed is the list shown already; any change,
// a repeat included, gives the list again.
TEST_F(QuotationTest, AListFilledAgainFromAnUnchangedTableIsTheSameList) {
    fill("INSERT INTO cpu (mc, dj) VALUES ('B', '1'), ('A', '2'), ('C', '3')");
    auto& quotation = open();
    // same is the running count of unchanged refills expected once this call is done.
    const auto filled = [&](std::vector<std::string> expected, int same) {
        ASSERT_TRUE(quotation.fillPartList(cpu));
        EXPECT_EQ(utf8s(*quotation.row(cpu).parts), expected);
        EXPECT_EQ(utf8s(m_shown.lists[cpu]), expected);
        EXPECT_EQ(m_shown.sameLists[cpu], same);
    };
    filled({"B", "A", "C"}, 0);
    filled({"B", "A", "C"}, 1);
    // A second A makes the listing B, A, C, A, which differs from the list B, A, C, so neither
    // refill counts. After the rename the list becomes B, a, C. Deleting the row whose dj is 4
    // makes the listing B, a, C again, and each refill from then on adds one.
    fill("INSERT INTO cpu (mc, dj) VALUES ('A', '4')");
    filled({"B", "A", "C"}, 1);
    filled({"B", "A", "C"}, 1);  // a listing with a repeat is never the list itself
    fill("UPDATE cpu SET mc = 'a' WHERE mc = 'A'");
    filled({"B", "a", "C"}, 1);
    filled({"B", "a", "C"}, 1);
    fill("DELETE FROM cpu WHERE dj = '4'");  // the repeat gone: the list it gave is the listing
    filled({"B", "a", "C"}, 2);
    filled({"B", "a", "C"}, 3);
}

// srq has no rows, so parts stays without a value, the row keeps showingPart and no list is
// written to the display.
TEST_F(QuotationTest, AClickOnATableThatNeverHadPartsOpensNoList) {
    auto& quotation = open();
    EXPECT_FALSE(quotation.showCategoryChoice(srq));
    EXPECT_FALSE(quotation.row(srq).parts.has_value());
    EXPECT_EQ(quotation.row(srq).state, RowState::showingPart);
    EXPECT_FALSE(m_shown.lists.contains(srq));
}

// The total adds only integer parts. The first row named i5 gives 1299.50 and srq gives 139, so
// 1299 + 139 = 1438. Switching cpu to 2399 gives 2399 + 139 = 2538.
TEST_F(QuotationTest, APickShowsNameAndPriceAsStoredAndAddsItsIntegerPartToTheTotal) {
    fill(
        "INSERT INTO cpu VALUES ('i5', '1299.50'), ('i5', '1.00'), ('Intel''s i7', '2399');"
        "INSERT INTO srq VALUES ('AK400', '139');");
    auto& quotation = open();
    EXPECT_EQ(total(), "0") << "all nine prices empty";

    quotation.selectPart(srq, "AK400");
    quotation.selectPart(cpu, "i5");
    EXPECT_EQ(name(cpu), "i5");
    EXPECT_EQ(price(cpu), "1299.50") << "the first row of that name";
    EXPECT_EQ(total(), "1438");
    EXPECT_EQ(m_shown.total, quotation.total());
    EXPECT_EQ(quotation.row(cpu).state, RowState::showingPart);

    quotation.selectPart(cpu, "Intel's i7");  // priced although its name holds a quote
    EXPECT_EQ(name(cpu), "Intel's i7");
    EXPECT_EQ(price(cpu), "2399");
    EXPECT_EQ(total(), "2538");
    EXPECT_EQ(m_shown.names[cpu], quotation.row(cpu).name);
    EXPECT_EQ(m_shown.prices[cpu], quotation.row(cpu).price);
}

// 799.9 contributes 799, so 799 + 1199 = 1998. Emptying yp blanks its price but keeps its name,
// leaving 799.
TEST_F(QuotationTest, PickingTheEmptyEntryEmptiesTheRowAndTakesItsPriceOffTheTotal) {
    fill(
        "INSERT INTO yp VALUES ('990 PRO 2TB', '1199');"
        "INSERT INTO dy VALUES ('GX-850', '799.9');");
    auto& quotation = open();
    quotation.selectPart(dy, "GX-850");
    quotation.selectPart(yp, "990 PRO 2TB");
    ASSERT_EQ(total(), "1998");

    quotation.selectPart(yp, "");
    EXPECT_EQ(quotation.row(yp).state, RowState::emptied);
    EXPECT_EQ(name(yp), "990 PRO 2TB") << "kept, though hidden";
    EXPECT_EQ(price(yp), "");
    EXPECT_EQ(total(), "799");

    quotation.showCategoryChoice(yp);  // the row comes back through its button
    quotation.endCategoryChoice(yp);
    EXPECT_EQ(quotation.row(yp).state, RowState::showingPart);
}

// Without a session the lookup fails: the name is taken, but the price stays empty and its label
// is never written. The empty pick then gives openChoice rather than emptied, and the total stays
// "0".
TEST(QuotationWithoutSession, AFailedLookupKeepsThePriceAndTheEmptyEntryLeavesAnOpenChoice) {
    quotation::QuotationState state;  // no session: every statement fails
    ShownDisplay shown;
    quotation::Quotation quotation(state, shown);
    quotation.selectPart(cpu, "i5");
    EXPECT_EQ(quotation.row(cpu).name, "i5");
    EXPECT_EQ(quotation.row(cpu).state, RowState::showingPart);
    EXPECT_EQ(quotation.row(cpu).price, "");
    EXPECT_FALSE(shown.prices.contains(cpu)) << "the price label is not written";
    quotation.selectPart(cpu, "");
    EXPECT_EQ(quotation.row(cpu).state, RowState::openChoice);
    EXPECT_EQ(quotation.row(cpu).name, "i5");
    EXPECT_EQ(quotation.total(), "0");
}

TEST_F(QuotationTest, PickingACaseShowsItsPictureAndTheEmptyEntryLoadsTheHiddenNamesPicture) {
    const runtime::ByteSet png = fixtures::pictureNamed("png");
    // O11 carries the picture as a hex literal and H5 has NULL in tp, which the quotation shows as
    // an empty picture.
    fill("INSERT INTO jx VALUES ('O11', '899', " + hexLiteral(png) + "), ('H5', '599', NULL)");
    auto& quotation = open();
    quotation.selectPart(jx, "O11");
    EXPECT_EQ(quotation.casePicture(), png);
    EXPECT_EQ(m_shown.picture, png);
    quotation.selectPart(jx, "H5");
    EXPECT_TRUE(quotation.casePicture().empty());
    EXPECT_EQ(price(jx), "599");
    EXPECT_EQ(total(), "599");

    quotation.selectPart(jx, "O11");
    const int writes = m_shown.pictureWrites;
    // The empty pick loads the picture of the name kept hidden in the row, O11, with one more
    // write; an empty pick on any other row writes no picture.
    quotation.selectPart(jx, "");
    EXPECT_EQ(m_shown.pictureWrites, writes + 1);
    EXPECT_EQ(quotation.casePicture(), png);
    quotation.selectPart(cpu, "");
    EXPECT_EQ(m_shown.pictureWrites, writes + 1) << "only the case row shows a picture";
}

// ---- presets

constexpr char kParts[] =
    "INSERT INTO cpu VALUES ('i5', '1000'), ('i7', '2000'), ('i9', '3000'), ('X', '500'),"
    "  ('Y/Z', '300'), ('Y', '100'), ('Intel''s', '777');"
    "INSERT INTO xk VALUES ('RTX 4060', '2299', '402000');";

// The caption counts the rows, 图形(3). Right after a load the maximum equals the count, 3; after
// any browse it is count − 1, 2. Position 3 after a fresh load brings back T1 and i5.
TEST_F(QuotationTest, AThreeRowPresetShowsItsCountAndBrowsingStepsThroughIt) {
    fill(kParts);
    fill(
        "INSERT INTO txpzd (dh, cpu, bz) VALUES ('T1', 'i5', '第一'), ('T2', 'i7', '第二'),"
        "  ('T3', 'i9', '第三')");
    auto& quotation = open();
    quotation.choosePreset(graphics);
    EXPECT_EQ(utf8(m_shown.presetCaptions[graphics]), "图形(3)");
    EXPECT_EQ(m_shown.maximum, 3);
    EXPECT_EQ(m_shown.position, 0);
    EXPECT_EQ(name(cpu), "i5");
    EXPECT_EQ(utf8(quotation.remarks()), "第一");
    EXPECT_EQ(utf8(quotation.configurationCaption()), "图形配置T1");
    EXPECT_EQ(total(), "1000");

    quotation.browsePreset(1);
    EXPECT_EQ(m_shown.maximum, 2);
    EXPECT_EQ(quotation.presetPosition(), 1);
    EXPECT_EQ(name(cpu), "i7");
    EXPECT_EQ(utf8(m_shown.remarks), "第二");
    EXPECT_EQ(utf8(m_shown.configuration), "图形配置T2");
    EXPECT_EQ(price(cpu), "2000");
    EXPECT_EQ(utf8(quotation.presetCaption(graphics)), "图形(3)");

    // Right after a load the scroll bar reaches the row count, which holds no row.
    quotation.choosePreset(graphics);
    ASSERT_EQ(m_shown.maximum, 3);
    quotation.browsePreset(3);
    EXPECT_EQ(m_shown.maximum, 2);
    EXPECT_EQ(name(cpu), "i5");
    EXPECT_EQ(utf8(quotation.configurationCaption()), "图形配置T1");
}

// Each preset caption gets its row count. Office is loaded last and stays current at B1, where i5
// at 1000 and the xk row at 2299 give 3299. The xk name gets the pf value appended only once, even
// after a further refresh.
TEST_F(QuotationTest, CreationLoadsAllFourPresetsAndLeavesTheOfficeOneCurrent) {
    fill(kParts);
    fill(
        "INSERT INTO txpzd (dh) VALUES ('T1'), ('T2'), ('T3');"
        "INSERT INTO tjpzd (dh) VALUES ('S1');"
        "INSERT INTO yxpzd (dh) VALUES ('G1'), ('G2');"
        "INSERT INTO bgpzd (dh, cpu, xk, bz) VALUES ('B1', 'i5', 'RTX 4060', '办公'),"
        "  ('B2', 'i7', '', '');");
    auto& quotation = open();
    EXPECT_EQ(utf8(m_shown.presetCaptions[graphics]), "图形(3)");
    EXPECT_EQ(utf8(m_shown.presetCaptions[special]), "特价(1)");
    EXPECT_EQ(utf8(m_shown.presetCaptions[gaming]), "游戏(2)");
    EXPECT_EQ(utf8(m_shown.presetCaptions[office]), "办公(2)");
    EXPECT_EQ(utf8(m_state.currentPresetTable), "bgpzd");
    EXPECT_EQ(utf8(m_state.currentPresetLabel), "办公");
    EXPECT_EQ(utf8(m_shown.configuration), "办公配置B1");
    EXPECT_EQ(m_shown.maximum, 2);
    EXPECT_EQ(m_shown.position, 0);
    EXPECT_EQ(utf8(m_shown.captions[cpu]), "处理器");
    EXPECT_EQ(utf8(m_shown.captions[zb]), "主  板");
    // Refreshed twice at start, the graphics card is composed once and keeps its price.
    EXPECT_EQ(name(xk), "RTX 4060/鲁大师402000");
    EXPECT_EQ(price(xk), "2299");
    EXPECT_EQ(total(), "3299");
    quotation.refresh();
    EXPECT_EQ(name(xk), "RTX 4060/鲁大师402000");
}

// For cpu, only a cell that holds the fixed note and a colon is priced by the text before its "/":
// the first case gets X's 500. "Y/Z" is priced whole, and the note without a colon, or another
// note, finds no price. For xk the cell is looked up whole and the note with pf is appended, so an
// unknown cell shows the note alone.
TEST_F(QuotationTest, StoredNamesArePricedByTheNameBeforeABenchmarkNoteOnly) {
    fill(kParts);
    struct Case {
        Row row;
        const char* cell;
        const char* shown;
        const char* price;
    };
    const Case cases[] = {
        {cpu, "X/鲁大师:2650000", "X/鲁大师:2650000", "500"},
        {cpu, "Y/Z", "Y/Z", "300"},  // a "/" without ":" is part of the name
        {cpu, "X/鲁大师", "X/鲁大师", ""},
        {cpu, "X/别的:1", "X/别的:1", ""},
        {cpu, "Intel's", "Intel's", "777"},
        {xk, "RTX 4060", "RTX 4060/鲁大师402000", "2299"},
        {xk, "", "", ""},
        {xk, "RTX 4060/鲁大师:1", "/鲁大师", ""},  // the graphics card is looked up whole
        {xk, "Unknown", "/鲁大师", ""},
    };
    auto& quotation = open();
    for (const Case& c : cases) {
        // Each case rewrites bgpzd as one row whose only filled cell is that row's column. sqlText
        // keeps a quote in the cell valid inside the SQL literal.
        fill(std::string("DELETE FROM bgpzd; INSERT INTO bgpzd (dh, ") +
             std::string(quotation::categories()[c.row].table) + ") VALUES ('B', '" +
             sqlText(c.cell) + "')");
        quotation.choosePreset(office);
        EXPECT_EQ(name(c.row), c.shown) << c.cell;
        EXPECT_EQ(price(c.row), c.price) << c.cell;
    }
}

TEST_F(QuotationTest, AnEmptyPresetEmptiesTheNamesAndRemarksButKeepsPricesAndCaptions) {
    fill(kParts);
    fill("INSERT INTO bgpzd (dh, cpu, bz) VALUES ('B1', 'i9', '备注')");
    auto& quotation = open();
    ASSERT_EQ(total(), "3000");
    // tjpzd has no rows, so no counted caption is written and the configuration caption has no
    // code after 特价配置. Names and remarks are emptied, yet the cpu price stays and so does the
    // total of 3000; the maximum drops to 0.
    quotation.choosePreset(special);
    EXPECT_FALSE(m_shown.presetCaptions.contains(special));
    EXPECT_EQ(utf8(quotation.presetCaption(special)), "特价");
    EXPECT_EQ(utf8(m_shown.configuration), "特价配置");
    EXPECT_EQ(name(cpu), "");
    EXPECT_EQ(utf8(m_shown.remarks), "");
    EXPECT_EQ(price(cpu), "3000");
    EXPECT_EQ(total(), "3000");
    EXPECT_EQ(m_shown.maximum, 0);
}

// ---- clock

TEST(ClockTexts, ShowTheYearAndTwoDigitFieldsAndRollOverAtMidnight) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::array<const char*, 6> shown;
    };
    // Every field but the year is padded to two digits; the midnight case shows 00 for the hour,
    // the minute and the second.
    const Case cases[] = {
        {2026, 1, 2, 9, 5, 3, {"2026", "01", "02", "09", "05", "03"}},
        {2025, 12, 31, 23, 59, 59, {"2025", "12", "31", "23", "59", "59"}},
        {2026, 1, 1, 0, 0, 0, {"2026", "01", "01", "00", "00", "00"}},
    };
    for (const Case& c : cases) {
        const auto texts = quotation::clockTexts(
            *runtime::makeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
        for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], c.shown[i]) << i;
    }
}

TEST(PadWithZeros, FillsUpToTheWidthInBytes) {
    // The width counts bytes. A text already that long or longer is returned unchanged, an empty
    // text with width 2 becomes "00", and a width of zero or below leaves "7" as it is.
    const std::pair<std::pair<const char*, int>, const char*> cases[] = {
        {{"5", 2}, "05"}, {{"12", 2}, "12"}, {{"123", 2}, "123"},
        {{"", 2}, "00"},  {{"7", 0}, "7"},   {{"7", -3}, "7"},
    };
    for (const auto& [input, padded] : cases)
        EXPECT_EQ(quotation::padWithZeros(input.first, input.second), padded) << input.first;
}

}  // namespace
}  // namespace quotationtest
