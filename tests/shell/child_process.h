// Programs that a test starts: the program under test, Xvfb, xdotool and ImageMagick.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {

struct Launch {
    std::vector<std::string> arguments;         // the program first
    std::vector<std::string> environment = {};  // NAME=value, added to this process's own
    std::filesystem::path workingDirectory = {};
    int passFd = -1;  // this descriptor of ours becomes the child's 3
};

class ChildProcess {
  public:
    explicit ChildProcess(const Launch& launch);
    ~ChildProcess();  // kills a child that is still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    // The exit code, or none when the child has not ended within the time (or was signalled:
    // then -signal).
    std::optional<int> waitForExit(std::chrono::milliseconds limit);

  private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// Runs a command to its end and gives its standard output; none when it failed.
std::optional<std::string> runForOutput(const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& environment = {});

// Polls the condition every 50 ms until it holds or the time is up.
template <class Condition>
bool waitUntil(std::chrono::milliseconds limit, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        struct timespec pause = {0, 50'000'000};
        nanosleep(&pause, nullptr);
    }
    return true;
}

}  // namespace shelltest
