// connect, execute, get record set, select records and escaping, against the test server.
#include <stdlib.h>

#include <cmath>
#include <string>

#include "tests/catalogue/catalogue_test.h"

namespace cataloguetest {
namespace {

using namespace catalogue;
using namespace std::string_literals;

// Each test starts from the same three rows with ids 1 to 3, since SetUp fills the table afresh
// before every test.
class SessionTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // dj is text, so the comparison dj>500 and SUM(dj) in the tests rely on the server
        // converting it to numbers: 999 + 1899.50 + 499 gives 3397.5.
        fill(
            "CREATE TABLE cpu (id INT PRIMARY KEY, mc VARCHAR(50), dj VARCHAR(20));"
            "INSERT INTO cpu VALUES (1, 'i5', '999'), (2, 'r7', '1899.50'), (3, 'i3', '499')");
    }
};

// Each failing connect changes one thing from the working account (the password, the user, the
// database, or the port, 3307 for 3306), so a zero handle is due to that one thing.
TEST_F(SessionTest, ConnectsAsTheShopAndFailsWithWrongAccountOrPort) {
    EXPECT_NE(connectAsShop(), 0);

    const std::string host = testsupport::testDatabaseHost();
    EXPECT_EQ(connect(host, "root2", "wrong password", m_database, 3306), 0);
    EXPECT_EQ(connect(host, "nobody", testsupport::shopPassword(), m_database, 3306), 0);
    EXPECT_EQ(connect(host, "root2", testsupport::shopPassword(), "no_such_database", 3306), 0);
    EXPECT_EQ(connect(host, "root2", testsupport::shopPassword(), m_database, 3307), 0);
}

// An empty password is passed as not given, so the client library takes MYSQL_PWD.
TEST_F(SessionTest, EmptyPasswordIsLeftToTheClientLibrary) {
    const std::string host = testsupport::testDatabaseHost();
    // With the variable unset, the empty password really reaches the server as none, so the
    // connect must fail.
    unsetenv("MYSQL_PWD");
    EXPECT_EQ(connect(host, "root2", "", m_database, 3306), 0);

    // The same call with an empty password now succeeds, which shows the empty string is not sent
    // as an empty password.
    setenv("MYSQL_PWD", testsupport::shopPassword().c_str(), 1);
    const SessionHandle session = connect(host, "root2", "", m_database, 3306);
    // The variable is removed again at once so later tests in the process do not connect with it.
    unsetenv("MYSQL_PWD");
    EXPECT_NE(session, 0);
    disconnect(session);
}

TEST_F(SessionTest, SessionSpeaksGbkFromTheStart) {
    // Connects without connectAsShop and sends no SET NAMES, so gbk in both variables must come
    // from the connection setup alone.
    const SessionHandle session = catalogue::connect(testsupport::testDatabaseHost(), "root2",
                                                     testsupport::shopPassword(), m_database, 3306);
    ASSERT_NE(session, 0);
    EXPECT_EQ(selectText(session, "SELECT @@character_set_client"), "gbk");
    EXPECT_EQ(selectText(session, "SELECT @@character_set_results"), "gbk");
    disconnect(session);
}

TEST_F(SessionTest, HandleZeroAnswersZeroOrFalse) {
    EXPECT_FALSE(execute(0, "SELECT 1"));
    EXPECT_EQ(getRecordSet(0), 0);
    EXPECT_EQ(selectRecords(0, "cpu", "mc,dj", "", ""), 0);
    EXPECT_EQ(escapeText(0, "i5"), "");
    EXPECT_EQ(recordCount(0), 0);
    EXPECT_FALSE(firstRecord(0));
    EXPECT_FALSE(nextRecord(0));
    EXPECT_FALSE(goToRecord(0, 0));
    releaseRecordSet(0);
    disconnect(0);

    // Each out-variable starts at a value no failed read would give, so the checks below prove a
    // failing readField leaves its target as it was.
    Text text = "kept";
    ByteSet bytes = {1, 2};
    bool flag = true;
    std::uint8_t byte = 7;
    short shortValue = 7;
    int intValue = 7;
    std::int64_t longValue = 7;
    float floatValue = 7.0f;
    double doubleValue = 7.0;
    DateTime dateTime{7.0};
    EXPECT_FALSE(readField(0, "mc", text));
    EXPECT_FALSE(readField(0, 0, bytes));
    EXPECT_FALSE(readField(0, 0.0, flag));
    EXPECT_FALSE(readField(0, 0, byte));
    EXPECT_FALSE(readField(0, 0, shortValue));
    EXPECT_FALSE(readField(0, 0, intValue));
    EXPECT_FALSE(readField(0, 0, longValue));
    EXPECT_FALSE(readField(0, 0, floatValue));
    EXPECT_FALSE(readField(0, 0, doubleValue));
    EXPECT_FALSE(readField(0, 0, dateTime));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(bytes, (ByteSet{1, 2}));
    EXPECT_TRUE(flag);
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(shortValue, 7);
    EXPECT_EQ(intValue, 7);
    EXPECT_EQ(longValue, 7);
    EXPECT_EQ(floatValue, 7.0f);
    EXPECT_EQ(doubleValue, 7.0);
    EXPECT_EQ(dateTime.days, 7.0);
}

// A closed session or a released record set is no handle any more, like 0.
TEST_F(SessionTest, ClosedAndReleasedHandlesAreNoHandles) {
    const SessionHandle session = connectAsShop();
    ASSERT_TRUE(execute(session, "SELECT mc FROM cpu"));
    const RecordSetHandle recordSet = getRecordSet(session);
    ASSERT_NE(recordSet, 0);
    releaseRecordSet(recordSet);
    Text name = "kept";
    // The released handle now behaves as 0: the read fails, the count is 0 and name keeps its old
    // text.
    EXPECT_FALSE(readField(recordSet, "mc", name));
    EXPECT_EQ(recordCount(recordSet), 0);
    EXPECT_FALSE(firstRecord(recordSet));
    EXPECT_EQ(name, "kept");

    disconnect(session);
    EXPECT_FALSE(execute(session, "SELECT 1"));
    EXPECT_EQ(selectRecords(session, "cpu", "mc", "", ""), 0);
    // 12345 was never handed out, and is refused like a closed handle.
    EXPECT_EQ(recordCount(12345), 0);
    EXPECT_FALSE(execute(12345, "SELECT 1"));
}

TEST_F(SessionTest, ExecuteReportsWhetherTheServerAcceptedTheStatement) {
    const SessionHandle session = connectAsShop();
    EXPECT_TRUE(execute(session, "SET NAMES 'gbk'"));
    EXPECT_FALSE(execute(session, "SELEKT 1"));
    EXPECT_FALSE(execute(session, "SELECT nothing FROM cpu"));
    EXPECT_FALSE(execute(session, ""));
    // A failed statement leaves the session usable.
    EXPECT_EQ(selectText(session, "SELECT mc FROM cpu WHERE id = 1"), "i5");
}

TEST_F(SessionTest, StatementEndsAtItsFirstZeroByte) {
    const SessionHandle session = connectAsShop();
    // The s suffix keeps the bytes after the zero byte in the string. Only the text before it
    // reaches the server, which accepts it.
    EXPECT_TRUE(execute(session, "SELECT 'before'\0 garbage"s));
    const ScopedRecordSet recordSet(getRecordSet(session));
    Text value;
    EXPECT_TRUE(readField(recordSet, 0, value));
    EXPECT_EQ(value, "before");
}

TEST_F(SessionTest, RecordSetMustBeTakenBeforeTheNextStatement) {
    const SessionHandle session = connectAsShop();
    ASSERT_TRUE(execute(session, "SELECT 'first'"));
    // The record set of 'first' has not been taken yet, so the second statement is refused, and
    // the first one's rows stay waiting to be taken.
    EXPECT_FALSE(execute(session, "SELECT 'second'"));  // out of sync
    const ScopedRecordSet first(getRecordSet(session));
    Text value;
    EXPECT_TRUE(readField(first, 0, value));
    EXPECT_EQ(value, "first");
    // Once the waiting record set has been taken, the session accepts statements again.
    EXPECT_EQ(selectText(session, "SELECT 'third'"), "third");
}

TEST_F(SessionTest, StatementWithoutRowsGivesNoRecordSet) {
    const SessionHandle session = connectAsShop();
    ASSERT_TRUE(execute(session, "SET NAMES 'gbk'"));
    EXPECT_EQ(getRecordSet(session), 0);
    EXPECT_FALSE(execute(session, "SELEKT"));
    // A refused statement leaves no record set either.
    EXPECT_EQ(getRecordSet(session), 0);
}

TEST_F(SessionTest, RecordSetsOutliveLaterStatementsAndTheSession) {
    const SessionHandle session = connectAsShop();
    const ScopedRecordSet names(selectRecords(session, "cpu", "mc", "", "id"));
    // Ordered by id the first name is i5, and ordered by id DESC the first price is 499, the row
    // with id 3.
    const ScopedRecordSet prices(selectRecords(session, "cpu", "dj", "", "id DESC"));
    ASSERT_NE(names.get(), 0);
    ASSERT_NE(prices.get(), 0);
    // Disconnecting before reading shows that the record sets keep their rows without the session.
    disconnect(session);
    Text name, price;
    EXPECT_TRUE(readField(names, "mc", name));
    EXPECT_TRUE(readField(prices, "dj", price));
    EXPECT_EQ(name, "i5");
    EXPECT_EQ(price, "499");
}

TEST_F(SessionTest, SelectRecordsSendsTheStatementItBuilds) {
    const SessionHandle session = connectAsShop();
    // Holds the texts the server received on this session, so read() can be compared with what
    // selectRecords built.
    const SentStatements sent(session);
    const struct {
        std::string_view fieldList, condition, order;
        std::int64_t count;
    } cases[] = {
        {"mc,dj", "mc='i5'", "mc ASC", 1},
        {"mc,dj", "", "mc ASC", 3},
        {"*", "dj>500", "", 2},
        {"mc", "", "", 3},
        {"", "", "", -1},  // "select  from cpu": the server refuses it
    };
    // The built text is "select <fields> from <table>", with " where" and " order by" parts added
    // only when given. An empty field list therefore gives "select  from cpu" with two spaces. For
    // dj>500, 999 and 1899.50 pass and 499 does not, which gives 2.
    for (const auto& c : cases) {
        const ScopedRecordSet recordSet(
            selectRecords(session, "cpu", c.fieldList, c.condition, c.order));
        if (c.count < 0) {
            EXPECT_EQ(recordSet.get(), 0);
        } else {
            EXPECT_EQ(recordCount(recordSet), c.count) << c.fieldList << " " << c.condition;
        }
    }
    EXPECT_EQ(sent.read(), (std::vector<std::string>{
                               "select mc,dj from cpu where mc='i5' order by mc ASC",
                               "select mc,dj from cpu order by mc ASC",
                               "select * from cpu where dj>500",
                               "select mc from cpu",
                               "select  from cpu",
                           }));
}

TEST_F(SessionTest, SelectRecordsOrdersAndFilters) {
    const SessionHandle session = connectAsShop();
    // id>1 leaves r7 and i3, and ordering by mc ASC gives i3 first, then r7.
    const ScopedRecordSet recordSet(selectRecords(session, "cpu", "mc,dj", "id>1", "mc ASC"));
    ASSERT_EQ(recordCount(recordSet), 2);
    Text name;
    readField(recordSet, "mc", name);
    EXPECT_EQ(name, "i3");
    nextRecord(recordSet);
    readField(recordSet, "mc", name);
    EXPECT_EQ(name, "r7");
    // An unknown table is refused, and selectRecords then returns 0 rather than an empty record
    // set.
    EXPECT_EQ(selectRecords(session, "no_such_table", "mc", "", ""), 0);
}

TEST_F(SessionTest, ShopAccountCannotWrite) {
    const SessionHandle session = connectAsShop();
    EXPECT_FALSE(execute(session, "INSERT INTO cpu VALUES (4, 'x', '1')"));
    EXPECT_FALSE(execute(session, "UPDATE cpu SET dj = '0'"));
    EXPECT_FALSE(execute(session, "DELETE FROM cpu"));
    EXPECT_FALSE(execute(session, "CREATE TABLE more (a INT)"));
    EXPECT_FALSE(execute(session, "DROP TABLE cpu"));
    // The count and the sum are still those of the three rows from SetUp, so none of the refused
    // writes reached the table.
    EXPECT_EQ(selectText(session, "SELECT COUNT(*) FROM cpu"), "3");
    EXPECT_EQ(selectText(session, "SELECT SUM(dj) FROM cpu"), "3397.5");
}

// Escaping follows gbk: a character whose second byte is 0x5C ("\") stays whole, and a lone lead
// byte before a quote cannot swallow the backslash that escapes the quote.
TEST_F(SessionTest, EscapeTextFollowsGbk) {
    // gbk from the connection itself, before any "SET NAMES".
    const SessionHandle session = connect(testsupport::testDatabaseHost(), "root2",
                                          testsupport::shopPassword(), m_database, 3306);
    ASSERT_NE(session, 0);
    // Plain text passes unchanged. Quotes, backslash and the zero byte get a backslash, and the
    // empty text stays empty.
    const struct {
        std::string text, escaped;
    } cases[] = {
        {"i5", "i5"},
        {"Tom's", "Tom\\'s"},
        {"C:\\", "C:\\\\"},
        {"a\"b", "a\\\"b"},
        {"a\0b"s, "a\\0b"},
        {"\xD5\x5C", "\xD5\x5C"},      // 誠
        {"\xBB\x5C'", "\xBB\x5C\\'"},  // 籠 and a quote
        {"\xBF'", "\\\xBF\\'"},        // no character: the lead byte is escaped
        {"", ""},
    };
    // Each escape is done by the server-side rules of the connection's gbk, so a 0x5C that ends a
    // two-byte character is not doubled. A lead byte followed by a quote is no character, and gets
    // its own backslash.
    for (const auto& c : cases) EXPECT_EQ(escapeText(session, c.text), c.escaped) << c.text;
    disconnect(session);
}

}  // namespace
}  // namespace cataloguetest
