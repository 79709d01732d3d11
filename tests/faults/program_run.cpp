/*
 * Installs a copy of the built program in a temporary folder of its own, with a settings file when
 * one is given, and runs it on the given virtual X display. It then watches the program from
 * outside through the display's xdotool. The constructor copies the binary, writes the settings,
 * notes the start time and launches the program, in that order. waitForWindow() notes when its
 * wait ended, so timeToWindow() means something only after it has been called. closeWithEscape()
 * focuses the window, presses Esc and waits up to 10 s for the exit code.
 */
#include "tests/faults/program_run.h"

#include <filesystem>

#include "shell/database_settings.h"

namespace faults {

ProgramRun::ProgramRun(const shelltest::XvfbDisplay& display, std::optional<std::string> host)
    : ProgramRun(display, testsupport::settingsTextFor(host)) {}

ProgramRun::ProgramRun(const shelltest::XvfbDisplay& display,
                       std::optional<testsupport::SettingsText> settings)
    : m_display(display) {
    std::filesystem::copy_file(PEIZHI_PROGRAM, m_run / "peizhi");
    if (settings)
        shelltest::writeFile(m_run / std::string(shell::settingsFileName), settings->text);
    // The clock starts after the copy and the settings file are written, so timeToWindow() leaves
    // the install time out.
    m_started = std::chrono::steady_clock::now();
    // The display's environment entry and QT_QPA_PLATFORM=xcb make the program draw on the virtual
    // display rather than on the platform the widget tests use.
    m_child = std::make_unique<shelltest::ChildProcess>(shelltest::Launch{
        {(m_run / "peizhi").string()}, {m_display.environmentEntry(), "QT_QPA_PLATFORM=xcb"}});
}

std::vector<std::string> ProgramRun::xdotool(std::vector<std::string> arguments) {
    return m_display.xdotool(std::move(arguments));
}

std::string ProgramRun::waitForWindow(std::chrono::milliseconds limit) {
    std::string window;
    // The check is polled until it holds or the limit runs out. It also ends the wait when the
    // child has exited, so a program that dies at start does not cost the whole limit.
    shelltest::waitUntil(limit, [&] {
        const auto found = xdotool({"search", "--onlyvisible", "--pid",
                                    std::to_string(m_child->pid()), "--name", "^配置清单$"});
        if (!found.empty()) window = found.front();
        return !window.empty() || !m_child->running();
    });
    // This is set even when nothing was found, so timeToWindow() then gives the time spent
    // waiting.
    m_found = std::chrono::steady_clock::now();
    return window;
}

std::vector<std::string> ProgramRun::visibleWindowTitles() {
    std::vector<std::string> titles;
    for (const std::string& window :
         xdotool({"search", "--onlyvisible", "--pid", std::to_string(m_child->pid()), "--class",
                  "peizhi"})) {
        const auto name = xdotool({"getwindowname", window});
        // A window whose name query gives nothing still yields one entry, an empty title, so the
        // list keeps one title for each window.
        titles.push_back(name.empty() ? std::string() : name.front());
    }
    return titles;
}

std::optional<int> ProgramRun::closeWithEscape(const std::string& window) {
    // --sync waits until the focus has moved, so the key press goes to this window.
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "Escape"});
    return m_child->waitForExit(std::chrono::seconds(10));
}

}  // namespace faults
