// The cursor of a record set and reading its fields, against the test server.
#include <cmath>
#include <limits>
#include <string>

#include "catalogue/registry.h"
#include "runtime/datetime.h"
#include "tests/catalogue/catalogue_test.h"

namespace cataloguetest {
namespace {

using namespace catalogue;

// Fills a three-row cpu table and selects its mc and dj columns ordered by id. The tests then move
// the record set's cursor with nextRecord, firstRecord and goToRecord, and read fields by name, by
// integer index or by a fractional number. The cursor starts on the first record and can move one
// past the last, where it stops; reads past the end still give the last record, and a refused move
// leaves the cursor where it was. ReadFieldTest fills a table of typed columns holding NULLs and
// odd dates, and checks how one field reads into text, bytes, truth values, integers, floating
// numbers and DateTime. A failing read leaves its variable unchanged.
class RecordSetTest : public CatalogueTest {
  protected:
    // The base set-up runs before the table is filled, and the session opens after, so it sees the
    // rows.
    void SetUp() override {
        CatalogueTest::SetUp();
        fill(
            "CREATE TABLE cpu (id INT PRIMARY KEY, mc VARCHAR(50), dj VARCHAR(20));"
            "INSERT INTO cpu VALUES (1, 'a', '10'), (2, 'b', '20'), (3, 'c', '30')");
        session = connectAsShop();
        ASSERT_NE(session, 0);
    }

    // No filter and ordered by id, so positions 0, 1 and 2 hold the names a, b and c.
    RecordSetHandle threeRecords() { return selectRecords(session, "cpu", "mc,dj", "", "id"); }

    // The name under the cursor, or "(none)" when the read fails.
    static Text nameAt(RecordSetHandle recordSet) {
        // "(none)" is not a name in the table, so a failed read can be told apart from any real
        // one.
        Text name = "(none)";
        // The result is dropped on purpose: a failed read leaves name as set above.
        readField(recordSet, "mc", name);
        return name;
    }

    SessionHandle session = 0;
};

TEST_F(RecordSetTest, NewRecordSetStandsOnItsFirstRecord) {
    // ScopedRecordSet releases the record set when it leaves scope.
    const ScopedRecordSet recordSet(threeRecords());
    EXPECT_EQ(recordCount(recordSet), 3);
    EXPECT_EQ(nameAt(recordSet), "a");
}

TEST_F(RecordSetTest, NextRecordWalksToPastTheEndAndStaysThere) {
    const ScopedRecordSet recordSet(threeRecords());
    // The first three calls all succeed: two move from a to b to c, and the third moves past the
    // end.
    EXPECT_TRUE(nextRecord(recordSet));
    EXPECT_EQ(nameAt(recordSet), "b");
    EXPECT_TRUE(nextRecord(recordSet));
    EXPECT_EQ(nameAt(recordSet), "c");
    EXPECT_TRUE(nextRecord(recordSet));  // from the last record to past the end
    EXPECT_EQ(nameAt(recordSet), "c");   // past the end reads the last record
    EXPECT_EQ(nameAt(recordSet), "c");
    // Once past the end, nextRecord fails and the cursor stays put.
    EXPECT_FALSE(nextRecord(recordSet));
    EXPECT_FALSE(nextRecord(recordSet));
    EXPECT_EQ(nameAt(recordSet), "c");

    // firstRecord brings the cursor back even from past the end.
    EXPECT_TRUE(firstRecord(recordSet));
    EXPECT_EQ(nameAt(recordSet), "a");
}

TEST_F(RecordSetTest, ReadingDoesNotMoveTheCursor) {
    const ScopedRecordSet recordSet(threeRecords());
    // Position 1 is the second record, b.
    ASSERT_TRUE(goToRecord(recordSet, 1));
    Text name, price;
    EXPECT_TRUE(readField(recordSet, "mc", name));
    EXPECT_TRUE(readField(recordSet, "dj", price));
    // Index 0 is the first selected column, mc, so this reads the same name again.
    EXPECT_TRUE(readField(recordSet, 0, name));
    EXPECT_EQ(name, "b");
    EXPECT_EQ(price, "20");
    // The three reads left the cursor on b, so the next record is c.
    EXPECT_TRUE(nextRecord(recordSet));
    EXPECT_EQ(nameAt(recordSet), "c");
}

TEST_F(RecordSetTest, GoToRecordTakesOnlyExistingPositions) {
    // Each case starts from a fresh record set placed at from. With three records only positions 0
    // to 2 are accepted. A refused position (3, which is the count, a negative number, or either
    // end of int64) leaves the cursor on the record it was on.
    const struct {
        std::int64_t from, position;
        bool accepted;
        const char* nameAfter;
    } cases[] = {
        {2, 0, true, "a"},
        {0, 2, true, "c"},
        {1, 3, false, "b"},  // the record count
        {1, -1, false, "b"},
        {1, std::numeric_limits<std::int64_t>::min(), false, "b"},
        {1, std::numeric_limits<std::int64_t>::max(), false, "b"},
    };
    for (const auto& c : cases) {
        // A fresh record set per case, so no case's cursor carries into the next.
        const ScopedRecordSet recordSet(threeRecords());
        ASSERT_TRUE(goToRecord(recordSet, c.from));
        EXPECT_EQ(goToRecord(recordSet, c.position), c.accepted) << c.position;
        EXPECT_EQ(nameAt(recordSet), c.nameAfter) << c.position;
    }

    // Past the end, a refused position leaves the cursor past the end.
    const ScopedRecordSet recordSet(threeRecords());
    // Three moves take the cursor from a to past the end.
    for (int i = 0; i < 3; ++i) nextRecord(recordSet);
    EXPECT_FALSE(goToRecord(recordSet, 3));
    // nextRecord still failing shows the refused move left the cursor past the end.
    EXPECT_FALSE(nextRecord(recordSet));
}

TEST_F(RecordSetTest, EmptyRecordSet) {
    // The filter id>3 matches no row, yet a non-zero record set is still returned.
    const ScopedRecordSet recordSet(selectRecords(session, "cpu", "mc,dj", "id>3", ""));
    ASSERT_NE(recordSet.get(), 0);
    EXPECT_EQ(recordCount(recordSet), 0);
    // On an empty set firstRecord still succeeds, while nextRecord and goToRecord(0) fail because
    // there is no record to move to.
    EXPECT_TRUE(firstRecord(recordSet));
    EXPECT_FALSE(nextRecord(recordSet));
    EXPECT_FALSE(goToRecord(recordSet, 0));
    Text name = "kept";
    ByteSet bytes = {1};
    int number = 7;
    // Reads by name, by integer index and by floating index all fail, and each variable keeps what
    // it held, whatever its type.
    EXPECT_FALSE(readField(recordSet, "mc", name));
    EXPECT_FALSE(readField(recordSet, 0, bytes));
    EXPECT_FALSE(readField(recordSet, 1.0, number));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(bytes, ByteSet{1});
    EXPECT_EQ(number, 7);
}

TEST_F(RecordSetTest, FieldSelectors) {
    const ScopedRecordSet recordSet(threeRecords());
    // A name must match exactly, including case and without trailing blanks. A floating index is
    // truncated toward zero, so 1.9 reads index 1 (dj) and -0.5 reads index 0 (mc). The values
    // -1.0, 2.0, NaN, 1e300 and minus infinity fall outside 0 to 1 and fail.
    const struct {
        FieldSelector field;
        const char* value;  // nullptr: the read fails
    } cases[] = {
        {"mc", "a"},      {"dj", "10"},
        {"DJ", nullptr},  // names are case-sensitive
        {"d", nullptr},   {"dj ", nullptr},
        {"", nullptr},    {0, "a"},
        {1, "10"},        {2, nullptr},
        {-1, nullptr},    {1.9, "10"},  // truncated toward zero
        {-0.5, "a"},      {-1.0, nullptr},
        {2.0, nullptr},   {std::nan(""), nullptr},
        {1e300, nullptr}, {-std::numeric_limits<double>::infinity(), nullptr},
    };
    for (const auto& c : cases) {
        // "kept" marks whether a read wrote anything; a failed read must leave it untouched.
        Text value = "kept";
        // Labels each failure with the selector's name or index, so the failing case can be found.
        const std::string what = c.field.byName() ? "name " + std::string(c.field.name())
                                                  : "index " + std::to_string(c.field.index());
        EXPECT_EQ(readField(recordSet, c.field, value), c.value != nullptr) << what;
        EXPECT_EQ(value, c.value != nullptr ? c.value : "kept") << what;
    }
}

TEST_F(RecordSetTest, FirstOfTwoFieldsWithOneNameWins) {
    // Both columns are aliased x, so a lookup by that name has two candidates.
    ASSERT_TRUE(execute(session, "SELECT mc AS x, dj AS x FROM cpu ORDER BY id"));
    // getRecordSet takes the result of the statement just executed on the session.
    const ScopedRecordSet recordSet(getRecordSet(session));
    Text value;
    // The first column named x (mc) is the one read, giving "a" rather than "10".
    EXPECT_TRUE(readField(recordSet, "x", value));
    EXPECT_EQ(value, "a");
}

// Reading keeps the record set and the field looked up last at hand: two record sets read in
// turn, with the same name at different positions, each give their own record, and a released
// one answers no more.
TEST_F(RecordSetTest, RecordSetsReadInTurnAndAReleasedOne) {
    // A raw handle, not scoped, so it can be released by hand further down.
    const RecordSetHandle first = threeRecords();
    // Columns in the other order and rows by id descending, so mc sits at index 1 and position 0
    // holds c.
    const ScopedRecordSet second(selectRecords(session, "cpu", "dj,mc", "", "id DESC"));
    ASSERT_NE(first, 0);
    EXPECT_TRUE(nextRecord(first));
    EXPECT_EQ(nameAt(first), "b");
    EXPECT_EQ(nameAt(second), "c");
    Text price;
    // A read of second between two reads of first checks that reading one set does not change what
    // the other gives.
    EXPECT_TRUE(readField(second, "dj", price));
    EXPECT_EQ(price, "30");
    EXPECT_EQ(nameAt(first), "b");

    // After release, first gives no name, no move and a count of 0, while second still answers.
    releaseRecordSet(first);
    EXPECT_EQ(nameAt(first), "(none)");
    EXPECT_FALSE(nextRecord(first));
    EXPECT_EQ(recordCount(first), 0);
    EXPECT_EQ(nameAt(second), "c");
}

TEST_F(RecordSetTest, ReleasedRecordSetsDoNotAccumulate) {
    // recordSets() lists the record sets held; its size must return to this value once every
    // scoped one is gone.
    const std::size_t before = recordSets().size();
    for (int i = 0; i < 20; ++i) {
        ScopedRecordSet recordSet(threeRecords());
        ASSERT_NE(recordSet.get(), 0);
        // The moved-from holder must hold 0 afterwards, so only one of the two holds the record
        // set when both leave scope.
        ScopedRecordSet moved(std::move(recordSet));
        EXPECT_EQ(recordSet.get(), 0);
    }
    EXPECT_EQ(recordSets().size(), before);
}

// Row 1 of table v is all NULL, row 2 holds ordinary values, and rows 3 to 5 hold empty, zero,
// negative and out-of-range ones.
class ReadFieldTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // Emptying sql_mode turns strict mode off for this script's session, so the zero dates and
        // other odd values below are stored rather than refused.
        fill(R"sql(
            SET SESSION sql_mode = '';
            CREATE TABLE v (
                id INT PRIMARY KEY, t VARCHAR(40), b VARBINARY(40), n INT, f DOUBLE,
                dt DATETIME, ts TIMESTAMP NULL, d DATE, tm TIME, y YEAR);
            INSERT INTO v VALUES
                (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
                (2, 'text', x'410042430000', -12, 1299.5, '2020-03-25 14:05:00',
                 '2021-07-01 08:30:15', '2020-03-25', '12:30:15', 2024),
                (3, '', '', 0, 0, '1899-12-29 06:00:00', NULL, '0000-00-00', '-01:00:00', 0),
                (4, '0', x'00', 70000, 1e30, '0000-00-00 00:00:00', NULL, '2023-02-29',
                 '25:00:00', 1999),
                (5, '9999-12-31 23:59:59', NULL, NULL, NULL, '9999-12-31 23:59:59', NULL,
                 '0099-12-31', '838:59:59', NULL);
        )sql");
        session = connectAsShop();
        ASSERT_NE(session, 0);
    }

    // Reads one field of the row with the id into a variable that holds `start` beforehand.
    template <typename Variable>
    Variable read(int id, const char* column, Variable start) {
        // Selects just the one column of the one row, so every type is read through the same path.
        const ScopedRecordSet recordSet(
            selectRecords(session, "v", column, "id=" + std::to_string(id), ""));
        // Each id names exactly one row.
        EXPECT_EQ(recordCount(recordSet), 1) << column;
        // start is passed in and returned, so a read that fails and leaves the variable alone
        // shows up as start.
        EXPECT_TRUE(readField(recordSet, column, start)) << column;
        return start;
    }

    // 12345.0 is the starting value, so a column not read as a date-time returns it unchanged.
    double dateTime(int id, const char* column) { return read(id, column, DateTime{12345.0}).days; }

    SessionHandle session = 0;
};

TEST_F(ReadFieldTest, NullGivesTheEmptyValueOfEachType) {
    // Every listed column of row 1 is NULL. Each type then reads as its empty value: empty text
    // and bytes, false, zero, and kMinDateTime for a date-time.
    for (const char* column : {"t", "b", "n", "f", "dt", "d", "tm", "y"}) {
        EXPECT_EQ(read(1, column, Text("kept")), "") << column;
        EXPECT_EQ(read(1, column, ByteSet{1, 2}), ByteSet{}) << column;
        EXPECT_FALSE(read(1, column, true)) << column;
        EXPECT_EQ(read(1, column, std::uint8_t{7}), 0) << column;
        EXPECT_EQ(read(1, column, short{7}), 0) << column;
        EXPECT_EQ(read(1, column, 7), 0) << column;
        EXPECT_EQ(read(1, column, std::int64_t{7}), 0) << column;
        EXPECT_EQ(read(1, column, 7.0f), 0.0f) << column;
        EXPECT_EQ(read(1, column, 7.0), 0.0) << column;
        EXPECT_EQ(dateTime(1, column), runtime::kMinDateTime) << column;
    }
}

TEST_F(ReadFieldTest, ZeroByteEndsATextButNotAByteSet) {
    // The bytes of row 2's b as text end at the first zero byte, giving "A", while a byte set
    // keeps all six.
    EXPECT_EQ(read(2, "b", Text("kept")), "A");
    EXPECT_EQ(read(2, "b", ByteSet{}), (ByteSet{0x41, 0x00, 0x42, 0x43, 0x00, 0x00}));
    // Row 4's single zero byte is empty as text but one byte as a byte set; row 3's empty bytes
    // replace a non-empty start with an empty set.
    EXPECT_EQ(read(4, "b", Text("kept")), "");
    EXPECT_EQ(read(4, "b", ByteSet{}), ByteSet{0x00});
    EXPECT_EQ(read(3, "b", ByteSet{9}), ByteSet{});
}

// Integers take the leading digits of the field's text, so 1299.5 gives 1299, "1e30" gives 1, a
// date-time gives its year 2020, and "text" gives 0.
TEST_F(ReadFieldTest, NumbersAndTruthFromTheFieldText) {
    EXPECT_EQ(read(2, "n", 0), -12);
    EXPECT_EQ(read(2, "n", std::int64_t{0}), -12);
    EXPECT_EQ(read(2, "f", 0), 1299);
    EXPECT_EQ(read(2, "f", 0.0), 1299.5);
    EXPECT_EQ(read(2, "f", 0.0f), 1299.5f);
    // 70000 does not fit, so short keeps 70000 - 65536 = 4464 and uint8_t keeps 70000 % 256 = 112.
    EXPECT_EQ(read(4, "n", short{0}), static_cast<short>(70000 - 65536));
    EXPECT_EQ(read(4, "n", std::uint8_t{0}), 70000 % 256);
    EXPECT_EQ(read(4, "f", 0.0), 1e30);
    EXPECT_EQ(read(4, "f", 0), 1);      // "1e30"
    EXPECT_EQ(read(2, "dt", 0), 2020);  // "2020-03-25 14:05:00"
    EXPECT_EQ(read(2, "t", 7), 0);

    // Truth is false only for a text starting with "0": "text" and the empty text read as true,
    // while "0" and the number 0 read as false.
    EXPECT_TRUE(read(2, "t", false));
    EXPECT_TRUE(read(3, "t", false));  // the empty text does not start with "0"
    EXPECT_FALSE(read(4, "t", true));
    EXPECT_FALSE(read(3, "n", true));
}

// Each column type turns into days its own way: a TIME lands on 2000-01-01 and a YEAR on 1
// January. Row 3's DATETIME of 1899-12-29 06:00 gives -1.25. Zero, negative, over-24-hour and
// pre-epoch values give kMinDateTime, and text and integer columns leave the start value 12345.0.
TEST_F(ReadFieldTest, DateTimeByColumnType) {
    const double invalid = runtime::kMinDateTime;
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return runtime::makeDateTime(y, mo, d, h, mi, s).value().days;
    };
    const struct {
        int id;
        const char* column;
        double expected;
    } cases[] = {
        {2, "dt", at(2020, 3, 25, 14, 5, 0)},
        {2, "ts", at(2021, 7, 1, 8, 30, 15)},
        {2, "d", at(2020, 3, 25, 0, 0, 0)},
        {2, "tm", at(2000, 1, 1, 12, 30, 15)},
        {2, "y", at(2024, 1, 1, 0, 0, 0)},
        {3, "dt", -1.25},    // before 1899-12-30 the time of day counts backwards
        {3, "d", invalid},   // 0000-00-00
        {3, "tm", invalid},  // -01:00:00
        {3, "y", invalid},   // 0000
        {4, "dt", invalid},  // 0000-00-00 00:00:00
        {4, "tm", invalid},  // 25:00:00
        {4, "y", at(1999, 1, 1, 0, 0, 0)},
        {5, "dt", at(9999, 12, 31, 23, 59, 59)},
        {5, "d", invalid},   // year 99: before the first date-time
        {5, "tm", invalid},  // 838:59:59
        {2, "t", 12345.0},   // a text column leaves the variable as it was
        {5, "t", 12345.0},
        {2, "n", 12345.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(dateTime(c.id, c.column), c.expected) << c.id << " " << c.column;
    }
}

}  // namespace
}  // namespace cataloguetest
