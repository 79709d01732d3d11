// A branch that reads a replica of the head office's catalogue: a primary with the demo catalogue
// and a replica that follows it (scripts/dbserver replica), each on a loopback address of its
// own. The window reads the replica; a price changed on the primary shows in the window once
// replication has brought it over, and the shop's account cannot write to the replica.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "tests/faults/counter.h"
#include "tests/support/test_database.h"

namespace {

using faults::Counter;

class Replica : public testing::Test {
  protected:
    static constexpr char kPrimary[] = PEIZHI_TEST_DB_PRIMARY_HOST;
    static constexpr char kReplica[] = PEIZHI_TEST_DB_REPLICA_HOST;

    void SetUp() override {
        ASSERT_EQ(testsupport::runDbServer("start --demo --primary", kPrimary), 0);
        const std::string follow = std::string("replica --primary-address ") + kPrimary +
                                   " --primary-datadir '" +
                                   testsupport::serverDataFolder(kPrimary).string() + "'";
        ASSERT_EQ(testsupport::runDbServer(follow, kReplica), 0);
    }
    void TearDown() override {
        counter.reset();
        testsupport::runDbServer("stop", kReplica);
        testsupport::runDbServer("stop", kPrimary);
    }

    std::unique_ptr<Counter> counter;
};

TEST_F(Replica, APriceChangedOnThePrimaryShowsInTheWindowOverTheReplica) {
    counter = std::make_unique<Counter>(kReplica);
    ASSERT_NE(counter->session(), 0);
    const faults::Screen before = counter->screen();
    ASSERT_NE(before.rows[0].price, "");
    ASSERT_NE(before.rows[0].price, "12345");

    testsupport::runAdminSql("UPDATE cpu SET dj = '12345'", "partdb", kPrimary);
    // The office preset chosen again, until the replica has the new prices (or 30 s).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (counter->screen().rows[0].price != "12345" && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        counter->click("按钮办公");
    }
    faults::Screen expected = before;
    expected.rows[0].price = "12345";
    const int oldPrice = std::stoi(before.rows[0].price);
    expected.total = std::to_string(std::stoi(before.total) - oldPrice + 12345);
    EXPECT_EQ(counter->screen(), expected);

    // The shop's account only reads the replica, as it only reads the primary.
    EXPECT_FALSE(catalogue::execute(counter->session(), "UPDATE cpu SET dj = '1'"));
    EXPECT_EQ(
        testsupport::adminQuery("SELECT COUNT(*) FROM cpu WHERE dj <> '12345'", "partdb", kReplica),
        (std::vector<std::vector<std::string>>{{"0"}}));
}

}  // namespace
