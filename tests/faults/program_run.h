// The real program, a copy of the built binary in a folder of its own with a settings file
// naming the server, run under a virtual X display and watched from outside with xdotool.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/shell/child_process.h"
#include "tests/shell/temp_folder.h"
#include "tests/shell/xvfb_display.h"
#include "tests/support/test_database.h"

namespace faults {

class ProgramRun {
  public:
    // Installs the copy (settings for the host; none: no settings file) and starts it.
    ProgramRun(const shelltest::XvfbDisplay& display, std::optional<std::string> host);
    // The same with a settings file of this text (none: no settings file).
    ProgramRun(const shelltest::XvfbDisplay& display,
               std::optional<testsupport::SettingsText> settings);

    shelltest::ChildProcess& process() { return *m_child; }
    // The program's visible window titled 配置清单, waited for up to the limit; empty when none.
    std::string waitForWindow(std::chrono::milliseconds limit);
    // The time from the start to when waitForWindow() found the window.
    std::chrono::duration<double> timeToWindow() const { return m_found - m_started; }
    // The titles of all the program's visible windows.
    std::vector<std::string> visibleWindowTitles();
    // Presses Esc in the window; the exit code (none when it did not end within 10 s).
    std::optional<int> closeWithEscape(const std::string& window);

  private:
    std::vector<std::string> xdotool(std::vector<std::string> arguments);

    const shelltest::XvfbDisplay& m_display;
    shelltest::TempFolder m_run;
    std::chrono::steady_clock::time_point m_started, m_found;
    std::unique_ptr<shelltest::ChildProcess> m_child;
};

}  // namespace faults
