// The real program under Xvfb with no server to reach: nothing listening at the address, or a
// listener that never answers. The window opens within the connect time-out and a second, shows
// no message, and the program ends with 0 when it is closed.
#include <gtest/gtest.h>

#include "catalogue/session.h"
#include "tests/faults/program_run.h"
#include "tests/support/silent_listener.h"
#include "tests/support/test_database.h"

namespace {

using namespace std::chrono_literals;
using faults::ProgramRun;

// A hang guard: a start under the sanitizers plus the connect time-out fits well inside.
constexpr auto kStartLimit = 60s;

class UnreachableAtStart : public testing::Test {
  protected:
    static void SetUpTestSuite() { m_display = new shelltest::XvfbDisplay(1024, 768); }
    static void TearDownTestSuite() {
        delete m_display;
        m_display = nullptr;
    }

    // Starts the program against the host, checks its window and its end; the time to the window.
    double startAndClose(const std::string& host) {
        ProgramRun run(*m_display, host);
        const std::string window = run.waitForWindow(kStartLimit);
        EXPECT_FALSE(window.empty()) << host;
        if (window.empty()) return 0;
        const double seconds = run.timeToWindow().count();
        EXPECT_EQ(run.visibleWindowTitles(), std::vector<std::string>{"配置清单"}) << host;
        EXPECT_EQ(run.closeWithEscape(window), 0) << host;
        return seconds;
    }

    static shelltest::XvfbDisplay* m_display;
};

shelltest::XvfbDisplay* UnreachableAtStart::m_display = nullptr;

// The program's own start (measured with nothing listening, which is refused at once) plus the
// connect time-out: the start with a silent server takes no longer than that and a second.
TEST_F(UnreachableAtStart, WindowOpensWithinTheConnectTimeOutWithNoMessageAndEndsWithZero) {
    const double refused = startAndClose(PEIZHI_TEST_NOBODY_HOST);
    testsupport::SilentListener silent({PEIZHI_TEST_SILENT_HOST, testsupport::kPort});
    const double silentStart = startAndClose(PEIZHI_TEST_SILENT_HOST);
    RecordProperty("refused_start_seconds", std::to_string(refused));
    RecordProperty("silent_start_seconds", std::to_string(silentStart));
    EXPECT_GE(silent.connectionsAccepted(), 1u);
    EXPECT_GE(silentStart, catalogue::kConnectTimeoutSeconds - 0.5);
    EXPECT_LE(silentStart, refused + catalogue::kConnectTimeoutSeconds + 1.0)
        << "own start " << refused << " s";
}

}  // namespace
