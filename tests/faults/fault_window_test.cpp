// The real start-up and window when the server is not there, goes away in the middle of a
// session, stops answering, or answers slowly: the window opens, nothing waits longer than the
// time-outs, nothing changes that must stay, and the window works again once the server does.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <memory>

#include "quotation/gbk_text.h"
#include "tests/faults/counter.h"
#include "tests/faults/hostile_catalogue.h"
#include "tests/support/delaying_proxy.h"
#include "tests/support/silent_listener.h"
#include "tests/support/test_database.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using faults::category;
using faults::Counter;
using faults::emptyWindow;
using faults::Screen;
using faults::Text;
using faults::visibleWindows;
using runtime::gbk;

constexpr double kLongestWait =
    catalogue::kConnectTimeoutSeconds + catalogue::kReadWriteTimeoutSeconds + 2.0;  // one statement

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(UnreachableServer, WindowOpensEmptyWhenNothingListens) {
    const auto start = Clock::now();
    Counter counter(PEIZHI_TEST_NOBODY_HOST);
    EXPECT_LT(secondsSince(start), catalogue::kConnectTimeoutSeconds + 1.0);
    ASSERT_TRUE(counter.windowOpen());
    EXPECT_EQ(counter.session(), 0);
    EXPECT_EQ(counter.screen(), emptyWindow());
    EXPECT_EQ(visibleWindows(), 1);
}

TEST(UnreachableServer, WindowOpensEmptyAfterTheConnectTimeOutWhenNobodyAnswers) {
    testsupport::SilentListener silent({PEIZHI_TEST_SILENT_HOST, testsupport::kPort});
    const auto start = Clock::now();
    Counter counter(PEIZHI_TEST_SILENT_HOST);
    const double waited = secondsSince(start);
    EXPECT_GE(silent.connectionsAccepted(), 1u);
    EXPECT_GE(waited, catalogue::kConnectTimeoutSeconds - 0.5);
    EXPECT_LT(waited, catalogue::kConnectTimeoutSeconds + 1.0);
    ASSERT_TRUE(counter.windowOpen());
    EXPECT_EQ(counter.screen(), emptyWindow());
    EXPECT_EQ(visibleWindows(), 1);
}

// A server of its own with the demo catalogue, stopped and started by the test.
class ServerGoesAway : public testing::Test {
  protected:
    static constexpr char kHost[] = PEIZHI_TEST_DB_RESTART_HOST;

    void SetUp() override { ASSERT_EQ(testsupport::runDbServer("start --demo", kHost), 0); }
    void TearDown() override {
        counter.reset();
        EXPECT_EQ(catalogue::liveRecordSetCount(), 0u);
        testsupport::runDbServer("stop", kHost);
    }

    // The demo's processors as the list shows them: distinct, in the server's order.
    static std::vector<QString> processors() {
        std::vector<QString> names{QString()};
        for (const auto& row : testsupport::adminQuery("SELECT mc FROM cpu", "partdb", kHost)) {
            const QString name = QString::fromStdString(row.at(0));
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        return names;
    }

    // Runs the action and checks that it ended within the time-outs of one statement each for
    // up to `statements` statements.
    template <class Action>
    void within(int statements, Action action, const char* what) {
        const auto start = Clock::now();
        action();
        EXPECT_LT(secondsSince(start), statements * kLongestWait) << what;
    }

    std::unique_ptr<Counter> counter;
};

TEST_F(ServerGoesAway, WhileStoppedNothingWaitsAndPricesStayThenAllComesBackInGbk) {
    counter = std::make_unique<Counter>(kHost);
    const Screen start = counter->screen();
    ASSERT_NE(start.rows[0].price, "");
    const auto& cpu = category("cpu");
    const std::vector<QString> listed = counter->openList(cpu);
    ASSERT_EQ(listed, processors());
    counter->pick(cpu, 1);
    const Screen before = counter->screen();

    ASSERT_EQ(testsupport::runDbServer("stop", kHost), 0);

    // The list keeps its entries; the pick shows the name and keeps the price it had.
    within(
        2, [&] { EXPECT_EQ(counter->openList(cpu), listed); }, "opening the list");
    within(
        1, [&] { counter->pick(cpu, 2); }, "picking");
    Screen picked = before;
    picked.rows[0].part = quotation::toGbk(listed[2]);
    EXPECT_EQ(counter->screen(), picked);

    // Browsing changes nothing but the scroll bar.
    within(
        2, [&] { counter->browseRight(); }, "browsing");
    Screen browsed = picked;
    browsed.scrollPosition = 1;
    browsed.scrollMaximum = -1;
    EXPECT_EQ(counter->screen(), browsed);

    // A preset button empties the parts and the remarks; prices, total and picture stay.
    within(
        2, [&] { counter->click("按钮游戏"); }, "choosing a preset");
    Screen chosen = browsed;
    for (Screen::Row& row : chosen.rows) row.part.clear();
    chosen.remarks.clear();
    chosen.configuration = gbk(u8"游戏配置");
    chosen.scrollPosition = chosen.scrollMaximum = 0;
    EXPECT_EQ(counter->screen(), chosen);

    ASSERT_EQ(testsupport::runDbServer("start", kHost), 0);

    EXPECT_EQ(counter->openList(cpu), listed);
    counter->pick(cpu, 1);
    EXPECT_EQ(counter->screen().rows[0].part, quotation::toGbk(listed[1]));
    EXPECT_EQ(counter->screen().rows[0].price, before.rows[0].price);
    counter->click("按钮办公");
    EXPECT_EQ(counter->screen(), start) << "the office preset in readable Chinese again";
}

// A server that stops answering (the network between is cut): each click and browse step ends
// after the time-outs of its statements, and once it answers again the window works as before.
TEST_F(ServerGoesAway, WhileFrozenEveryStepEndsWithinTheTimeOuts) {
    testsupport::DelayingProxy proxy({PEIZHI_TEST_PROXY_HOST, testsupport::kPort},
                                     {kHost, testsupport::kPort}, 0ms);
    counter = std::make_unique<Counter>(PEIZHI_TEST_PROXY_HOST);
    const Screen start = counter->screen();
    ASSERT_NE(start.total, "0");
    const auto& cpu = category("cpu");
    const std::vector<QString> listed = counter->openList(cpu);
    counter->pick(cpu, 1);
    const Screen before = counter->screen();

    proxy.setDelay(1h);
    within(
        2, [&] { EXPECT_EQ(counter->openList(cpu), listed); }, "opening the list");
    within(
        1, [&] { counter->pick(cpu, 2); }, "picking");
    within(
        2, [&] { counter->browseRight(); }, "browsing");
    Screen frozen = before;
    frozen.rows[0].part = quotation::toGbk(listed[2]);
    frozen.scrollPosition = 1;
    frozen.scrollMaximum = -1;
    EXPECT_EQ(counter->screen(), frozen);

    proxy.setDelay(0ms);
    counter->click("按钮办公");
    EXPECT_EQ(counter->screen(), start);
}

// Through a proxy that holds back every chunk, the window shows exactly what it shows straight
// from the server, after every step.
TEST(SlowServer, TheWindowShowsTheSameAsStraightFromTheServer) {
    testsupport::DelayingProxy proxy({PEIZHI_TEST_PROXY_HOST, testsupport::kPort},
                                     {PEIZHI_TEST_DB_HOSTILE_HOST, testsupport::kPort}, 5ms);
    Counter slow(PEIZHI_TEST_PROXY_HOST);
    Counter straight(PEIZHI_TEST_DB_HOSTILE_HOST);
    ASSERT_NE(slow.session(), 0);
    EXPECT_EQ(slow.screen(), straight.screen());
    for (Counter* counter : {&slow, &straight}) {
        counter->browseRight();
        counter->browseRight();
    }
    EXPECT_EQ(slow.screen(), straight.screen());
    for (Counter* counter : {&slow, &straight}) counter->click("按钮图形");
    EXPECT_EQ(slow.screen(), straight.screen());
    for (Counter* counter : {&slow, &straight}) {
        counter->openList(category("cpu"));
        counter->pick(category("cpu"), 4);  // 64 KB
    }
    EXPECT_EQ(slow.screen(), straight.screen());
    EXPECT_EQ(proxy.connectionsAccepted(), 1u);
}

}  // namespace
