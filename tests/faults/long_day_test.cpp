// A long day at the counter, in one session: 10 000 browse steps through every preset and 2 000
// picks across every category row, on the demo catalogue. The memory in use at the end is what
// it was at the start, give or take a few megabytes, and no record set is left behind; the
// leak check of the sanitizers runs when the process ends.
//
// PEIZHI_LONG_DAY_SCALE scales the day (1: the whole day; unset: a twentieth, as CI runs it).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "catalogue/session.h"
#include "controls/h_scroll_bar.h"
#include "tests/faults/counter.h"
#include "tests/support/process_memory.h"

namespace {

using Clock = std::chrono::steady_clock;
using faults::Counter;

constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr int kBrowseSteps = 10'000;
constexpr int kPicks = 2'000;
constexpr const char* kPresetButtons[] = {"按钮图形", "按钮办公", "按钮游戏", "按钮特价"};

double dayScale() {
    const char* given = std::getenv("PEIZHI_LONG_DAY_SCALE");
    const double scale = given != nullptr ? std::atof(given) : 0.05;
    return scale > 0 ? scale : 0.05;
}

// The salesperson's hands through the day: browsing goes right to a preset's last row, back left
// to its first, then on to the next preset; picks go round the nine rows and through every entry
// of each list.
class Day {
  public:
    explicit Day(Counter& counter)
        : m_counter(counter), m_scrollBar(counter.control<controls::HScrollBar>("横向滚动条")) {}

    void browseStep() {
        for (;;) {
            const int before = m_scrollBar.position();
            if (m_right && before < m_scrollBar.maximumBound()) {
                m_counter.browseRight();
            } else if (before > 0) {
                m_right = false;
                m_counter.browseLeft();
            } else {
                m_right = true;
                m_preset = (m_preset + 1) % 4;
                m_counter.click(kPresetButtons[m_preset]);
                continue;
            }
            if (m_scrollBar.position() != before) break;
            m_right = !m_right;  // a preset of one row, or an end reached
        }
        ++browseSteps;
    }

    void pick() {
        const quotation::Category& row = quotation::categories()[std::size_t(picks % 9)];
        const auto entries = m_counter.openList(row);
        ASSERT_FALSE(entries.empty()) << row.table;
        m_counter.pick(row, (picks / 9) % int(entries.size()));
        ++picks;
    }

    int browseSteps = 0;
    int picks = 0;

  private:
    Counter& m_counter;
    controls::HScrollBar& m_scrollBar;
    int m_preset = 1;  // 办公, as start-up leaves it
    bool m_right = true;
};

TEST(LongDay, TenThousandBrowseStepsAndTwoThousandPicksInBoundedMemory) {
    const double scale = dayScale();
    const int browseTarget = int(std::lround(kBrowseSteps * scale));
    const int pickTarget = int(std::lround(kPicks * scale));

    const std::size_t beforeStart = testsupport::bytesInUse();
    Counter counter(PEIZHI_TEST_DB_DEMO_HOST);
    ASSERT_NE(counter.session(), 0);
    const std::size_t afterStartUp = testsupport::bytesInUse();

    // Warming up: every preset browsed and every list filled once, so that the lists hold what
    // they hold all day and the caches are full.
    Day warmUp(counter);
    while (warmUp.browseSteps < 60) warmUp.browseStep();
    while (warmUp.picks < 18) warmUp.pick();
    counter.click("按钮办公");
    const std::size_t start = testsupport::bytesInUse();
    const std::size_t startResident = testsupport::residentBytes();

    Day day(counter);
    const auto began = Clock::now();
    while (day.browseSteps < browseTarget || day.picks < pickTarget) {
        for (int i = 0; i < 5 && day.browseSteps < browseTarget; ++i) day.browseStep();
        if (day.picks < pickTarget) day.pick();
        if (HasFatalFailure()) return;
        ASSERT_EQ(catalogue::liveRecordSetCount(), 0u)
            << "after " << day.browseSteps << " steps and " << day.picks << " picks";
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    counter.click("按钮办公");
    const std::size_t end = testsupport::bytesInUse();

    const auto megabytes = [](std::size_t bytes) { return double(bytes) / kMegabyte; };
    std::cout << "long day: " << day.browseSteps << " browse steps and " << day.picks
              << " picks in " << seconds << " s; memory in use "
              << megabytes(afterStartUp - beforeStart) << " MB after start-up, " << megabytes(start)
              << " MB at the start of the day, " << megabytes(end) << " MB at its end; resident "
              << megabytes(startResident) << " MB at the start, "
              << megabytes(testsupport::residentBytes()) << " MB at the end\n";
    RecordProperty("in_use_growth_bytes", std::to_string(long(end) - long(start)));
    RecordProperty("seconds", std::to_string(seconds));

    EXPECT_EQ(day.browseSteps, browseTarget);
    EXPECT_EQ(day.picks, pickTarget);
    EXPECT_EQ(catalogue::liveRecordSetCount(), 0u);
    EXPECT_LT(end, start + 4 * kMegabyte) << "the memory in use grew over the day";
}

}  // namespace
