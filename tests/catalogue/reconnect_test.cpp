// A session outlives the loss of its connection: it reconnects by itself and speaks gbk again.
#include <string>

#include "catalogue/schema.h"
#include "tests/catalogue/catalogue_test.h"

namespace cataloguetest {
namespace {

using namespace catalogue;
using runtime::gbk;

constexpr char kFixture[] =
    "CREATE TABLE cpu (mc VARCHAR(60), dj VARCHAR(20));"
    "INSERT INTO cpu VALUES ('誠品 酷睿i5', '799'), ('i3', '499');";

// The first statement after the loss may fail (the loss only shows while it waits for its
// answer); the session must be back by the second.
bool executeWithinTwoTries(SessionHandle session, std::string_view statement) {
    return execute(session, statement) || execute(session, statement);
}

void expectSpeaksGbk(SessionHandle session) {
    EXPECT_EQ(selectText(session, "SELECT @@character_set_client"), "gbk");
    EXPECT_EQ(selectText(session, "SELECT @@character_set_connection"), "gbk");
    EXPECT_EQ(selectText(session, "SELECT @@character_set_results"), "gbk");
    const PriceLookup lookup = lookUpPrice(session, "cpu", "mc", gbk(u8"誠品 酷睿i5"));
    EXPECT_EQ(lookup.price, "799");
    EXPECT_EQ(selectText(session, "SELECT mc FROM cpu WHERE dj = '799'"), gbk(u8"誠品 酷睿i5"));
}

class ReconnectTest : public CatalogueTest {};

TEST_F(ReconnectTest, KilledConnectionComesBackInGbk) {
    fill(kFixture);
    const SessionHandle session = connectAsShop();
    ASSERT_NE(session, 0);
    const std::string before = selectText(session, "SELECT CONNECTION_ID()");
    testsupport::runAdminSql("KILL " + before, "");

    EXPECT_TRUE(executeWithinTwoTries(session, "DO 1"));
    EXPECT_NE(selectText(session, "SELECT CONNECTION_ID()"), before);
    expectSpeaksGbk(session);
}

// A server of its own at another loopback address, restarted between two statements.
class ServerRestartTest : public ::testing::Test {
  protected:
    static constexpr char kHost[] = PEIZHI_TEST_DB_SPARE_HOST;

    void SetUp() override {
        ASSERT_EQ(testsupport::runDbServer("start", kHost), 0);
        testsupport::recreateDatabase("restart", kHost);
        testsupport::runAdminSql(kFixture, "restart", kHost);
    }

    void TearDown() override {
        disconnect(session);
        testsupport::runDbServer("stop", kHost);
    }

    SessionHandle session = 0;
};

TEST_F(ServerRestartTest, SessionWorksAgainInGbkAfterARestart) {
    session = connect(kHost, "root2", testsupport::shopPassword(), "restart", 3306);
    ASSERT_NE(session, 0);
    expectSpeaksGbk(session);

    ASSERT_EQ(testsupport::runDbServer("stop", kHost), 0);
    EXPECT_FALSE(execute(session, "SELECT 1"));  // nobody answers
    ASSERT_EQ(testsupport::runDbServer("start", kHost), 0);

    EXPECT_TRUE(executeWithinTwoTries(session, "DO 1"));
    expectSpeaksGbk(session);  // with no "SET NAMES" sent since
    // The callers' own sequences work on as before.
    EXPECT_EQ(listColumn(session, "cpu", "mc"), (std::vector<Text>{gbk(u8"誠品 酷睿i5"), "i3"}));
}

}  // namespace
}  // namespace cataloguetest
