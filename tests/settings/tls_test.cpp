// The settings file's TLS options against a server that speaks TLS (tls-server): its certificate
// checked against the shop's authority, and a client certificate, which the server asks of root2.
// The right authority gives a priced window over TLS; any other way in gives the empty window,
// with no message, and the program ends with 0.
//
// Whenever the settings name an authority, the server's name is checked too, with or without the
// line ssl-verify-server-cert: the server's certificate must be made out to the host the settings
// name, as an IP address or as a host name. The host name catalogue.peizhi.test is the server's
// address in a hosts file of the server's own, through nss_wrapper (the tests' environment).
#include <gtest/gtest.h>

#include "catalogue/session.h"
#include "tests/faults/counter.h"
#include "tests/faults/program_run.h"
#include "tests/shell/child_process.h"
#include "tests/support/test_database.h"

namespace {

using namespace std::chrono_literals;
using faults::Counter;
using faults::visibleWindows;
using testsupport::SettingsText;

const std::string kHost = PEIZHI_TEST_DB_TLS_HOST;
const std::string kHostName = "catalogue.peizhi.test";
const std::string kCertificates = PEIZHI_TLS_CERTIFICATES;
const std::string rightAuthority = "ssl-ca=" + kCertificates + "/ca.pem\n";
const std::string rightAuthorityFolder = "ssl-capath=" + kCertificates + "/authorities\n";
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

// The server's certificate from now on: made out to its address, to kHostName or to another name.
void serverCertificate(const std::string& variant) {
    ASSERT_TRUE(shelltest::runForOutput(
        {PEIZHI_TLS_SERVER, "use", kHost, PEIZHI_TLS_SERVER_FOLDER, variant}))
        << variant;
}

void expectWindow(Counter& counter, bool priced) {
    ASSERT_TRUE(counter.windowOpen());
    EXPECT_EQ(visibleWindows(), 1);
    const faults::Screen screen = counter.screen();
    if (priced) {
        EXPECT_NE(counter.session(), 0);
        EXPECT_TRUE(tlsVersion(counter.session()).starts_with("TLSv1."));
        EXPECT_NE(screen.total, "0");
        for (const auto& row : screen.rows) EXPECT_FALSE(row.price.empty()) << row.button;
    } else {
        EXPECT_EQ(counter.session(), 0);
        EXPECT_EQ(screen, faults::emptyWindow());
    }
}

TEST(TlsSettings, TheShopsAuthorityAndAClientCertificateGiveAPricedWindowAnythingElseAnEmptyOne) {
    serverCertificate("address");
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
        {"another authority, no verify line",
         testsupport::settingsFor(kHost, otherAuthority + clientCertificate), false},
        {"the shop's authority, no client certificate",
         testsupport::settingsFor(kHost, rightAuthority + verify), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counter counter(SettingsText{c.settings});
        expectWindow(counter, c.priced);
    }
}

// The certificate of the shop's own authority is not enough: it must name the server the
// settings name. The line ssl-verify-server-cert changes nothing either way.
TEST(TlsSettings, TheServersNameIsCheckedWheneverAnAuthorityIsNamed) {
    struct Case {
        const char* certificate;
        std::string host;
        bool priced;
    };
    const Case cases[] = {
        {"address", kHost, true},      {"name", kHostName, true}, {"another", kHost, false},
        {"another", kHostName, false}, {"name", kHost, false},    {"address", kHostName, false},
    };
    for (const Case& c : cases) {
        serverCertificate(c.certificate);
        for (const std::string& authority : {rightAuthority, rightAuthorityFolder}) {
            for (const std::string& verifyLine : {std::string(), verify}) {
                SCOPED_TRACE(std::string("certificate for the ") + c.certificate + ", host " +
                             c.host + ", " + authority + verifyLine);
                Counter counter(SettingsText{
                    testsupport::settingsFor(c.host, authority + clientCertificate + verifyLine)});
                expectWindow(counter, c.priced);
            }
        }
    }
    serverCertificate("address");
}

// A line that switches the check off is not followed: with an authority named there is no session
// rather than an unchecked one, even for the right server.
TEST(TlsSettings, SettingsThatSwitchTheCheckOffGiveNoSession) {
    serverCertificate("address");
    for (const char* line : {"ssl-verify-server-cert=0\n", "ssl_verify_server_cert=false\n"}) {
        SCOPED_TRACE(line);
        Counter counter(SettingsText{
            testsupport::settingsFor(kHost, rightAuthority + clientCertificate + line)});
        expectWindow(counter, false);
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
