// Statements sent ahead of the answers before them: the server receives each as a query of its
// own in the order sent, each answer goes to its own statement whatever order they are asked for
// in, a refused statement fails alone, and a lost connection fails the statement whose answer was
// awaited while those after it go out again.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/schema.h"
#include "tests/catalogue/catalogue_test.h"

namespace cataloguetest {
namespace {

using namespace catalogue;

constexpr char kFixture[] =
    "CREATE TABLE cpu (mc VARCHAR(60), dj VARCHAR(20));"
    "INSERT INTO cpu VALUES ('i5', '799'), ('i3', '499'), ('i7', '1299');";

// The one text field of a record set, which is released.
std::string onlyText(RecordSetHandle recordSet) {
    const ScopedRecordSet held(recordSet);
    Text text;
    readField(held, 0, text);
    return text;
}

class SentStatementTest : public CatalogueTest {};

TEST_F(SentStatementTest, EachAnswerGoesToItsStatementAndARefusedOneFailsAlone) {
    fill(kFixture);
    const SessionHandle session = connectAsShop();
    ASSERT_NE(session, 0);
    const SentStatements received(session);
    const std::size_t recordSetsBefore = liveRecordSetCount();

    struct Case {
        std::string statement;
        bool accepted;
        std::int64_t records;  // -1: no record set
    };
    const std::vector<Case> cases = {
        {"SET NAMES 'gbk'", true, -1},
        {"SELECT * FROM cpu", true, 3},
        {"SELECT * FROM nosuch", false, -1},
        {"select mc,dj from cpu where mc='i3' order by mc ASC", true, 1},
        {"select mc,dj from cpu where mc='none' order by mc ASC", true, 0},
        {"DO 1", true, -1},
    };
    std::vector<SentStatement> sent;
    for (const Case& c : cases) sent.push_back(send(session, c.statement));
    EXPECT_EQ(statementsInFlight(session), cases.size());

    // Asked for from the last to the first: the last reads all the answers and keeps them.
    for (std::size_t i = cases.size(); i-- > 0;) {
        SCOPED_TRACE(cases[i].statement);
        EXPECT_EQ(sent[i].accepted(), cases[i].accepted);
        const ScopedRecordSet recordSet(sent[i].takeRecordSet());
        EXPECT_EQ(recordSet.get() != 0, cases[i].records >= 0);
        if (cases[i].records >= 0) {
            EXPECT_EQ(recordCount(recordSet), cases[i].records);
        }
        EXPECT_EQ(sent[i].takeRecordSet(), 0) << "taken once";
        EXPECT_EQ(statementsInFlight(session), 0u);
    }
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.statement);
    EXPECT_EQ(received.read(), expected);
    EXPECT_EQ(liveRecordSetCount(), recordSetsBefore);
}

TEST_F(SentStatementTest, AnswersNobodyAsksForAreReadAndDropped) {
    fill(kFixture);
    const SessionHandle session = connectAsShop();
    const std::size_t recordSetsBefore = liveRecordSetCount();
    send(session, "SELECT * FROM cpu");
    {
        SentStatement answeredButNotTaken = send(session, "SELECT mc FROM cpu WHERE dj = '799'");
        SentStatement later = send(session, "SELECT dj FROM cpu WHERE mc = 'i7'");
        EXPECT_EQ(onlyText(later.takeRecordSet()), "1299");
    }
    SentStatement last = send(session, "SELECT mc FROM cpu WHERE dj = '499'");
    EXPECT_EQ(onlyText(last.takeRecordSet()), "i3");
    EXPECT_EQ(liveRecordSetCount(), recordSetsBefore);
}

// execute() and selectRecords() read the answers sent ahead first, and keep them.
TEST_F(SentStatementTest, ExecuteAfterStatementsSentAheadKeepsTheirAnswers) {
    fill(kFixture);
    const SessionHandle session = connectAsShop();
    SentStatement ahead = send(session, "SELECT mc FROM cpu WHERE dj = '1299'");
    EXPECT_EQ(lookUpPrice(session, "cpu", "mc", "i5").price, "799");
    EXPECT_EQ(statementsInFlight(session), 0u);
    EXPECT_EQ(onlyText(ahead.takeRecordSet()), "i7");
}

TEST_F(SentStatementTest, NoSessionSendsNothing) {
    SentStatement none = send(0, "DO 1");
    EXPECT_FALSE(none.accepted());
    EXPECT_EQ(none.takeRecordSet(), 0);
    EXPECT_EQ(statementsInFlight(0), 0u);
    SentStatement empty;
    EXPECT_FALSE(empty.accepted());
}

// The server kills the connection while the first of three answers is awaited: that statement
// fails, and the two after it are answered on the connection the session opens again, in gbk.
TEST_F(SentStatementTest, LostConnectionFailsTheAwaitedStatementAndSendsTheOthersAgain) {
    fill(kFixture);
    const SessionHandle session = connectAsShop();
    const std::string before = selectText(session, "SELECT CONNECTION_ID()");
    SentStatement sleeping = send(session, "SELECT SLEEP(5)");
    SentStatement second = send(session, "SELECT dj FROM cpu WHERE mc = 'i3'");
    SentStatement third = send(session, "SELECT @@character_set_client");
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        testsupport::runAdminSql("KILL CONNECTION " + before, "");
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(sleeping.accepted());
    killer.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    // The kill's own answer may arrive first, as the answer to the sleep; the loss then shows at
    // the next statement. The one after that is answered again, whichever.
    second.accepted();
    EXPECT_EQ(onlyText(third.takeRecordSet()), "gbk");
    EXPECT_NE(selectText(session, "SELECT CONNECTION_ID()"), before);
    EXPECT_EQ(lookUpPrice(session, "cpu", "mc", "i3").price, "499");
}

// Statements and answers that are each larger than what the sockets hold: the session reads
// answers before it sends more, so that neither side waits for the other for ever.
TEST_F(SentStatementTest, LargeStatementsAndAnswersDoNotJamTheConnection) {
    const SessionHandle session = connectAsShop();
    ASSERT_NE(session, 0);
    const std::string text(1024 * 1024, 'x');
    std::vector<SentStatement> sent;
    for (int i = 0; i < 32; ++i)
        sent.push_back(send(session, "SELECT '" + std::to_string(i) + text + "'"));
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(onlyText(sent[i].takeRecordSet()), std::to_string(i) + text);
}

}  // namespace
}  // namespace cataloguetest
