// The catalogue session behind a slow network, a server that never answers, and one that stops
// answering in the middle of a session: results stay right, and waiting ends with the time-outs.
#include <gtest/gtest.h>

#include <chrono>

#include "catalogue/schema.h"
#include "tests/faults/hostile_catalogue.h"
#include "tests/faults/hostile_pictures.h"
#include "tests/support/delaying_proxy.h"
#include "tests/support/silent_listener.h"
#include "tests/support/test_database.h"

namespace {

using namespace catalogue;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using runtime::gbk;
using testsupport::DelayingProxy;
using testsupport::SilentListener;

constexpr char kServer[] = PEIZHI_TEST_DB_HOSTILE_HOST;
constexpr char kProxy[] = PEIZHI_TEST_PROXY_HOST;
constexpr char kSilent[] = PEIZHI_TEST_SILENT_HOST;

SessionHandle connectAt(const char* host) {
    const SessionHandle session = connect(host, testsupport::kShopUser, testsupport::shopPassword(),
                                          testsupport::kShopDatabase, testsupport::kPort);
    execute(session, kSetNames);
    return session;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Everything the window reads, once directly and once through a proxy that holds back every
// chunk: the same answers.
TEST(SlowServer, GivesTheSameAnswersThroughADelayingProxy) {
    DelayingProxy proxy({kProxy, testsupport::kPort}, {kServer, testsupport::kPort}, 15ms);
    const SessionHandle direct = connectAt(kServer);
    const SessionHandle slow = connectAt(kProxy);
    ASSERT_NE(direct, 0);
    ASSERT_NE(slow, 0);
    EXPECT_EQ(proxy.connectionsAccepted(), 1u);

    const auto start = Clock::now();
    for (const char* table : {"cpu", "srq", "zb", "xk", "yp", "jx", "dy"})
        EXPECT_EQ(listColumn(slow, table, "mc"), listColumn(direct, table, "mc")) << table;
    for (const auto& [name, price] : faults::cpuRows())
        EXPECT_EQ(lookUpPrice(slow, "cpu", "mc", name).price,
                  lookUpPrice(direct, "cpu", "mc", name).price);
    const Text gif = gbk(u8"千帧 gif");
    EXPECT_TRUE(lookUpCasePicture(slow, gif) == lookUpCasePicture(direct, gif));
    for (std::int64_t row = 0; row < 3; ++row) {
        const PresetReading viaProxy = browsePresetRow(slow, "bgpzd", row);
        const PresetReading straight = browsePresetRow(direct, "bgpzd", row);
        ASSERT_TRUE(viaProxy.row && straight.row);
        EXPECT_EQ(viaProxy.row->designation, straight.row->designation);
        EXPECT_EQ(viaProxy.row->columns, straight.row->columns);
    }
    EXPECT_GT(secondsSince(start), 0.5) << "the proxy did not slow anything down";
    EXPECT_GT(proxy.bytesFromServer(), faults::thousandFrameGif().size());
    disconnect(direct);
    disconnect(slow);
}

// A server that accepts the connection and never greets: connect gives up after its time-out.
TEST(SilentServer, ConnectGivesUpAfterItsTimeOut) {
    SilentListener silent({kSilent, testsupport::kPort});
    const auto start = Clock::now();
    const SessionHandle session = connectAt(kSilent);
    const double waited = secondsSince(start);
    EXPECT_EQ(session, 0);
    EXPECT_GE(silent.connectionsAccepted(), 1u);
    EXPECT_GE(waited, kConnectTimeoutSeconds - 0.5);
    EXPECT_LE(waited, kConnectTimeoutSeconds + 1.0);
}

// A server that stops answering in the middle of a session: a statement gives up after the read
// time-out, the ones after it fail without waiting longer than it, and once the server answers
// again the session lists in GBK as before.
TEST(FrozenServer, StatementsGiveUpAfterTheReadTimeOutAndTheSessionComesBack) {
    DelayingProxy proxy({kProxy, testsupport::kPort}, {kServer, testsupport::kPort}, 0ms);
    const SessionHandle session = connectAt(kProxy);
    ASSERT_NE(session, 0);
    const std::vector<Text> names = listColumn(session, "cpu", "mc");
    ASSERT_FALSE(names.empty());

    proxy.setDelay(3600s);
    auto start = Clock::now();
    EXPECT_EQ(lookUpPrice(session, "cpu", "mc", faults::quotedName()).price, "");
    EXPECT_LE(secondsSince(start), kReadWriteTimeoutSeconds + 2.0);
    EXPECT_GE(secondsSince(start), kReadWriteTimeoutSeconds - 0.5);
    start = Clock::now();
    EXPECT_EQ(listColumn(session, "cpu", "mc"), std::vector<Text>{});
    EXPECT_LE(secondsSince(start), kReadWriteTimeoutSeconds + 2.0);

    proxy.setDelay(0ms);
    // The stalled connections still hold their old chunks; new ones go straight through.
    EXPECT_TRUE(execute(session, "DO 1") || execute(session, "DO 1"));
    EXPECT_EQ(listColumn(session, "cpu", "mc"), names);
    EXPECT_EQ(lookUpPrice(session, "cpu", "mc", faults::quotedName()).price, "999");
    disconnect(session);
}

}  // namespace
