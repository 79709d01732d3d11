// scripts/demo as a newcomer runs it on a desktop whose MariaDB already listens on
// 127.0.0.1:3306, with no display: the demo's server takes a loopback address of its own, the
// window is photographed under Xvfb, and the servers that were there first are left alone.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/shell/child_process.h"
#include "tests/support/tcp_endpoint.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kPort = 3306;

// A listener that stands in for a server somebody else runs; closed with the object.
class StandIn {
  public:
    explicit StandIn(const std::string& address)
        : m_address(address), m_socket(testsupport::listenOn({address, kPort})) {}
    ~StandIn() { close(m_socket); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    const std::string& address() const { return m_address; }
    // Whether anybody has connected since it began to listen (the connection waits unaccepted).
    bool reached() const {
        pollfd waiting{m_socket, POLLIN, 0};
        return poll(&waiting, 1, 0) != 0;
    }

  private:
    std::string m_address;
    int m_socket;
};

// Whether something listens on the address's port, found by taking the port for a moment.
bool portTaken(const std::string& address) {
    try {
        StandIn probe(address);
        return false;
    } catch (const std::runtime_error&) {
        return true;
    }
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Demo, RunsHeadlessBesideServersThatAlreadyListen) {
    // The system's MariaDB at Debian's address: a stand-in of ours, unless one is there already.
    const std::string systemAddress = PEIZHI_TEST_DEMO_TAKEN_HOST;
    std::unique_ptr<StandIn> systemServer;
    if (!portTaken(systemAddress)) systemServer = std::make_unique<StandIn>(systemAddress);

    // A stand-in on the address the demo would take first (the first free one from where it
    // begins to look), so that it has to go on to the next.
    const std::string first = PEIZHI_TEST_DEMO_FIRST_HOST;
    const std::string network = first.substr(0, first.rfind('.') + 1);
    std::unique_ptr<StandIn> firstChoice;
    for (int n = std::stoi(first.substr(network.size())); n <= 254 && !firstChoice; ++n) {
        if (!portTaken(network + std::to_string(n)))
            firstChoice = std::make_unique<StandIn>(network + std::to_string(n));
    }
    ASSERT_TRUE(firstChoice) << "port " << kPort << " is taken on every address from " << first;

    const fs::path demoDir = PEIZHI_TEST_DEMO_DIR;
    const fs::path screenshot = demoDir / "quotation.png";
    const fs::path log = demoDir / "demo.log";
    fs::create_directories(demoDir);
    fs::remove(screenshot);
    shelltest::ChildProcess demo(shelltest::Launch{
        {"bash", "-c", R"(exec "$0" >"$1" 2>&1)", PEIZHI_SOURCE_DIR "/scripts/demo", log.string()},
        {"DISPLAY=", "PEIZHI_DEMO_DIR=" + demoDir.string(), "PEIZHI_DEMO_FIRST_HOST=" + first}});
    // A hang guard only: the demo builds the program first.
    ASSERT_EQ(demo.waitForExit(50min), 0) << readFile(log);
    const std::string output = readFile(log);

    std::smatch server;
    ASSERT_TRUE(std::regex_search(output, server,
                                  std::regex("demo: the demo's database server: ([0-9.]+):3306")))
        << output;
    const std::string address = server[1];
    EXPECT_EQ(address.substr(0, network.size()), network);
    EXPECT_NE(address, systemAddress);
    EXPECT_NE(address, firstChoice->address());
    // The program built for the demo finds that server through its settings file.
    EXPECT_NE(readFile(demoDir / "release/shell/peizhi.cnf").find("\nhost=" + address + "\n"),
              std::string::npos);
    EXPECT_FALSE(portTaken(address)) << "the demo's server is still running";

    EXPECT_NE(output.find("demo: screenshot of the quotation window: " + screenshot.string()),
              std::string::npos)
        << output;
    // The window at its size, with more on it than a blank area.
    const auto picture =
        shelltest::runForOutput({"identify", "-format", "%wx%h %k", screenshot.string()});
    ASSERT_TRUE(picture) << "no picture at " << screenshot;
    std::istringstream fields(*picture);
    std::string size;
    int colors = 0;
    fields >> size >> colors;
    EXPECT_EQ(size, "395x695");
    EXPECT_GT(colors, 100);

    // Nobody connected to the stand-ins; a server that was there before us still listens.
    if (systemServer) {
        EXPECT_FALSE(systemServer->reached());
    }
    EXPECT_FALSE(firstChoice->reached());
    EXPECT_TRUE(portTaken(systemAddress));
}

}  // namespace
