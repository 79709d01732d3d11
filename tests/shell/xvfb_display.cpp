/*
 * Starts an Xvfb server that chooses a free display number and reports it over a pipe, and keeps
 * that server as a child process for the object's lifetime. The constructor has read the number
 * before name or environmentEntry can be used, xdotool runs against that display, and the
 * destructor sends SIGTERM and waits up to five seconds.
 */
#include "tests/shell/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <stdexcept>

namespace shelltest {

XvfbDisplay::XvfbDisplay(int width, int height) {
    int numberPipe[2];
    if (pipe2(numberPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -noreset: without it the server resets whenever its last client leaves, and a program
    // started in that moment cannot connect.
    m_server = std::make_unique<ChildProcess>(
        Launch{{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
               {},
               {},
               numberPipe[1]});
    // Closing the parent's copy of the write end lets read see end of file if the server dies
    // without writing.
    close(numberPipe[1]);

    std::string number;
    pollfd ready{numberPipe[0], POLLIN, 0};
    char digit;
    // Each byte gets up to ten seconds; the newline ends the number, so "3\n" gives ":3".
    while (poll(&ready, 1, 10'000) > 0 && read(numberPipe[0], &digit, 1) == 1 && digit != '\n')
        number += digit;
    close(numberPipe[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    m_name = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    if (m_server && m_server->running()) {
        kill(m_server->pid(), SIGTERM);
        m_server->waitForExit(std::chrono::seconds(5));
    }
}

std::vector<std::string> XvfbDisplay::xdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    const auto output = runForOutput(arguments, {environmentEntry()});
    std::vector<std::string> lines;
    std::istringstream text(output.value_or(""));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

}  // namespace shelltest
