// The settings file's TLS options against a server that speaks TLS (tls-server): its certificate
// checked against the shop's authority, and a client certificate, which the server asks of root2.
// The right authority gives a priced window over TLS; any other way in gives the empty window,
// with no message, and the program ends with 0.
#include <gtest/gtest.h>

#include "catalogue/session.h"
#include "tests/faults/counter.h"
#include "tests/faults/program_run.h"
#include "tests/support/test_database.h"

namespace {

using namespace std::chrono_literals;
using faults::Counter;
using faults::visibleWindows;
using testsupport::SettingsText;

const std::string kHost = PEIZHI_TEST_DB_TLS_HOST;
const std::string kCertificates = PEIZHI_TLS_CERTIFICATES;
const std::string rightAuthority = "ssl-ca=" + kCertificates + "/ca.pem\n";
const std::string otherAuthority = "ssl-ca=" + kCertificates + "/other-ca.pem\n";
const std::string clientCertificate = "ssl-cert=" + kCertificates +
                                      "/client-cert.pem\nssl-key=" + kCertificates +
                                      "/client-key.pem\n";
const std::string verify = "ssl-verify-server-cert\n";

// The TLS version of the session; empty when it has none.
std::string tlsVersion(catalogue::SessionHandle session) {
    if (!catalogue::execute(session, "SHOW SESSION STATUS LIKE 'Ssl_version'")) return {};
    catalogue::ScopedRecordSet result(catalogue::getRecordSet(session));
    std::string version;
    catalogue::readField(result, 1, version);
    return version;
}

TEST(TlsSettings, TheShopsAuthorityAndAClientCertificateGiveAPricedWindowAnythingElseAnEmptyOne) {
    struct Case {
        const char* name;
        std::string settings;
        bool priced;
    };
    const Case cases[] = {
        {"the shop's authority, verified, client certificate",
         testsupport::settingsFor(kHost, rightAuthority + clientCertificate + verify), true},
        {"[peizhi] names the shop's authority after [client] named another",
         "[client]\n" + otherAuthority +
             testsupport::settingsFor(kHost, rightAuthority + clientCertificate + verify),
         true},
        {"another authority, verified",
         testsupport::settingsFor(kHost, otherAuthority + clientCertificate + verify), false},
        {"the shop's authority, no client certificate",
         testsupport::settingsFor(kHost, rightAuthority + verify), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counter counter(SettingsText{c.settings});
        ASSERT_TRUE(counter.windowOpen());
        EXPECT_EQ(visibleWindows(), 1);
        const faults::Screen screen = counter.screen();
        if (c.priced) {
            EXPECT_NE(counter.session(), 0);
            EXPECT_TRUE(tlsVersion(counter.session()).starts_with("TLSv1."));
            EXPECT_NE(screen.total, "0");
            for (const auto& row : screen.rows) EXPECT_FALSE(row.price.empty()) << row.button;
        } else {
            EXPECT_EQ(counter.session(), 0);
            EXPECT_EQ(screen, faults::emptyWindow());
        }
    }
}

TEST(TlsSettings, TheProgramWithAnotherAuthorityOpensItsWindowWithNoMessageAndEndsWithZero) {
    shelltest::XvfbDisplay display(1024, 768);
    faults::ProgramRun run(display, SettingsText{testsupport::settingsFor(
                                        kHost, otherAuthority + clientCertificate + verify)});
    const std::string window = run.waitForWindow(60s);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(run.visibleWindowTitles(), std::vector<std::string>{"配置清单"});
    EXPECT_EQ(run.closeWithEscape(window), 0);
}

}  // namespace
