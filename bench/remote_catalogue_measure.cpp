// remote_catalogue_measure: the real program against a catalogue far away. It starts a server
// with the demo catalogue and, in front of it, a proxy on loopback that holds back every chunk in
// either direction for half the round trip; then, for each round trip, it runs the program under a
// virtual X display of its own and measures, from outside, with xdotool:
//   start-up   from the program's start until its window is visible
//   browse     a click on the scroll bar's arrow until the last answer has reached the program
//   click      a click on a category button (processor, graphics card) until the same
// and the round trips each took (the proxy counts the client's sends that follow an answer; the
// login is one of start-up's). It prints a table and asserts nothing.
//
//   remote_catalogue_measure [--program PATH] [--runs N] [--round-trips 0,20,50]
//
// A browse step or a click lasts from the arrival of its first statement at the proxy until the
// proxy has passed the last answer on (once nothing more has passed for 0.3 s); the window's own
// work before the first statement and after the last answer (a few ms) is not in it, nor is the
// painting. A start-up is timed by polling xdotool, so it reads a few ms late.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/shell/child_process.h"
#include "tests/shell/temp_folder.h"
#include "tests/shell/xvfb_display.h"
#include "tests/support/delaying_proxy.h"
#include "tests/support/test_database.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Where in the window (its client area) the measured clicks go.
struct Point {
    int x, y;
};
constexpr Point kBrowseRight{286, 99};  // the scroll bar's right arrow
constexpr Point kBrowseLeft{14, 99};
constexpr Point kProcessor{49, 163};     // 按钮处理器 in 分组框配置单
constexpr Point kGraphicsCard{49, 366};  // 按钮显卡
constexpr Point kNowhere{297, 523};      // the remarks, which take no click: closes an open list

struct Options {
    std::string program = PEIZHI_PROGRAM;
    int runs = 5;
    std::vector<int> roundTrips = {0, 20, 50};
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

class Program {
  public:
    Program(const shelltest::XvfbDisplay& display, const std::string& program,
            const std::string& host)
        : m_display(display) {
        std::filesystem::copy_file(program, m_run / "peizhi");
        shelltest::writeFile(m_run / "peizhi.cnf", testsupport::settingsFor(host));
        m_started = Clock::now();
        m_child = std::make_unique<shelltest::ChildProcess>(shelltest::Launch{
            {(m_run / "peizhi").string()}, {m_display.environmentEntry(), "QT_QPA_PLATFORM=xcb"}});
    }
    ~Program() {
        if (!m_window.empty()) xdotool({"windowfocus", "--sync", m_window});
        if (!m_window.empty()) xdotool({"key", "Escape"});
        m_child->waitForExit(5s);
    }

    // Seconds from the start until the window is visible; none when it did not show.
    std::optional<double> waitForWindow() {
        const auto limit = Clock::now() + 60s;
        while (Clock::now() < limit && m_child->running()) {
            const auto found = xdotool({"search", "--onlyvisible", "--pid",
                                        std::to_string(m_child->pid()), "--name", "^配置清单$"});
            if (!found.empty()) {
                m_window = found.front();
                return std::chrono::duration<double>(Clock::now() - m_started).count();
            }
        }
        return std::nullopt;
    }

    void click(Point at) {
        xdotool({"mousemove", "--window", m_window, std::to_string(at.x), std::to_string(at.y),
                 "click", "1"});
    }

  private:
    std::vector<std::string> xdotool(std::vector<std::string> arguments) {
        return m_display.xdotool(std::move(arguments));
    }

    const shelltest::XvfbDisplay& m_display;
    shelltest::TempFolder m_run;
    Clock::time_point m_started;
    std::unique_ptr<shelltest::ChildProcess> m_child;
    std::string m_window;
};

struct Step {
    double seconds = 0;
    std::size_t roundTrips = 0;
};

// Clicks and waits until the proxy has passed nothing on for 0.3 s after the first answer. The
// step lasts from the arrival of the program's first statement at the proxy (what the program
// does before it sends, and xdotool's own start, are left out) until the last answer is passed
// on to the program.
Step measureClick(Program& program, testsupport::DelayingProxy& proxy, Point at) {
    const std::size_t tripsBefore = proxy.roundTrips();
    const std::size_t sentBefore = proxy.bytesFromClients();
    const std::size_t answeredBefore = proxy.bytesFromServer();
    const auto clicked = Clock::now();
    std::thread clicking([&] { program.click(at); });
    std::optional<Clock::time_point> firstSent;
    std::optional<Clock::time_point> lastAnswered;
    std::size_t answered = answeredBefore;
    while (Clock::now() - clicked < 30s) {
        std::this_thread::sleep_for(200us);
        const auto now = Clock::now();
        if (!firstSent && proxy.bytesFromClients() != sentBefore) firstSent = now;
        if (proxy.bytesFromServer() != answered) {
            answered = proxy.bytesFromServer();
            lastAnswered = now;
        }
        if (lastAnswered && now - *lastAnswered > 300ms) break;
    }
    clicking.join();
    if (!firstSent || !lastAnswered) return {};
    return {std::chrono::duration<double>(*lastAnswered - *firstSent).count(),
            proxy.roundTrips() - tripsBefore};
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--program") options.program = std::filesystem::absolute(value).string();
        if (name == "--runs") options.runs = std::stoi(value);
        if (name == "--round-trips") {
            options.roundTrips.clear();
            std::istringstream list(value);
            for (std::string item; std::getline(list, item, ',');)
                options.roundTrips.push_back(std::stoi(item));
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const char* server = PEIZHI_TEST_DB_RESTART_HOST;
    const char* proxyHost = PEIZHI_TEST_PROXY_HOST;
    if (testsupport::runDbServer("start --demo", server) != 0) return 1;
    shelltest::XvfbDisplay display(1280, 1024);

    std::printf("program %s, %d runs, medians\n", options.program.c_str(), options.runs);
    std::printf(
        "| round trip | start-up | RT | browse step | RT | click 处理器 | RT | click 显卡 | RT "
        "|\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const int roundTrip : options.roundTrips) {
        testsupport::DelayingProxy proxy({proxyHost, testsupport::kPort},
                                         {server, testsupport::kPort},
                                         std::chrono::milliseconds(roundTrip / 2));
        std::vector<double> startUps, browses, processors, graphicsCards;
        std::size_t startTrips = 0, browseTrips = 0, processorTrips = 0, graphicsTrips = 0;
        std::size_t firstProcessorTrips = 0;  // the first click, before the list was filled
        for (int run = 0; run < options.runs; ++run) {
            const std::size_t before = proxy.roundTrips();
            Program program(display, options.program, proxyHost);
            const std::optional<double> shown = program.waitForWindow();
            if (!shown) {
                std::fprintf(stderr, "the window did not show\n");
                return 1;
            }
            std::this_thread::sleep_for(300ms);
            startUps.push_back(*shown);
            startTrips = std::max(startTrips, proxy.roundTrips() - before);
            // Right then left, so that every click moves the scroll bar.
            for (const Point arrow : {kBrowseRight, kBrowseLeft}) {
                const Step step = measureClick(program, proxy, arrow);
                browses.push_back(step.seconds);
                browseTrips = std::max(browseTrips, step.roundTrips);
            }
            // A click on a row whose list was filled before, then the list closed again.
            for (const auto& [button, times, trips] :
                 {std::tuple{kProcessor, &processors, &processorTrips},
                  std::tuple{kGraphicsCard, &graphicsCards, &graphicsTrips}}) {
                const Step first = measureClick(program, proxy, button);
                if (trips == &processorTrips)
                    firstProcessorTrips = std::max(firstProcessorTrips, first.roundTrips);
                program.click(kNowhere);
                std::this_thread::sleep_for(300ms);
                const Step step = measureClick(program, proxy, button);
                times->push_back(step.seconds);
                *trips = std::max(*trips, step.roundTrips);
                program.click(kNowhere);
                std::this_thread::sleep_for(300ms);
            }
        }
        std::printf("| %d ms | %.3f s | %zu | %.3f s | %zu | %.3f s | %zu | %.3f s | %zu |\n",
                    roundTrip, median(startUps), startTrips, median(browses), browseTrips,
                    median(processors), processorTrips, median(graphicsCards), graphicsTrips);
        std::printf("(%d ms: the first click on 处理器, before its list was filled: %zu RT)\n",
                    roundTrip, firstProcessorTrips);
        std::fflush(stdout);
    }
    testsupport::runDbServer("stop", server);
    return 0;
}
