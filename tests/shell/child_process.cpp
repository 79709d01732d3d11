/*
 * Starts child processes with posix_spawnp, each given this process's environment with the
 * caller's entries placed first and overriding inherited ones of the same name. ChildProcess keeps
 * the pid. running() reaps the child with a non-blocking waitpid and caches the raw status in
 * m_status, so later calls never wait again. waitForExit polls running() through waitUntil and
 * turns that status into a code, and the destructor kills and reaps a child still running.
 * runForOutput sends standard output into a pipe, reads it to end of file, then waits and gives
 * the text only for exit code 0.
 */
#include "tests/shell/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <stdexcept>

extern char** environ;

namespace shelltest {

namespace {

// An inherited entry is dropped when an added entry begins with its name and '=': added
// {"DISPLAY=:5"} with inherited "DISPLAY=:0" keeps only "DISPLAY=:5".
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& added) {
    std::vector<std::string> all = added;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool overridden = false;
        for (const auto& own : added) overridden = overridden || own.starts_with(name + "=");
        if (!overridden) all.push_back(variable);
    }
    return all;
}

// The pointers point into the strings, so the strings must stay alive and unresized while the
// array is in use; the trailing null ends argv/envp. The temporaries built in the spawn calls live
// until the end of that full expression, which covers the call.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// A signalled child gives the negated signal, so SIGKILL gives -9; a stopped or continued status
// gives none.
std::optional<int> exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return std::nullopt;
}

}  // namespace

// The arguments are copied because pointers() needs non-const char data; they must hold at least
// the program name.
ChildProcess::ChildProcess(const Launch& launch) {
    std::vector<std::string> arguments = launch.arguments;
    std::vector<std::string> environment = mergedEnvironment(launch.environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, launch.workingDirectory.c_str());
    // The copy made by dup2 does not keep close-on-exec, so descriptor 3 stays open across exec.
    if (launch.passFd >= 0) posix_spawn_file_actions_adddup2(&actions, launch.passFd, 3);
    const int failed = posix_spawnp(&m_pid, arguments.front().c_str(), &actions, nullptr,
                                    pointers(arguments).data(), pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns an error number rather than setting errno; the file actions are
    // destroyed before throwing.
    if (failed) throw std::runtime_error("cannot start " + arguments.front());
}

// Kill and reap, so the child is not left as a zombie.
ChildProcess::~ChildProcess() {
    if (running()) {
        kill(m_pid, SIGKILL);
        waitForExit(std::chrono::seconds(5));
    }
}

// Once reaped, the pid can no longer be waited for, so the cached status answers from then on.
bool ChildProcess::running() {
    if (m_status) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) m_status = status;
    return !m_status;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds limit) {
    waitUntil(limit, [this] { return !running(); });
    return m_status ? exitCodeOf(*m_status) : std::nullopt;
}

// Both pipe ends are close-on-exec; only the child's dup2 copy on descriptor 1 survives exec.
std::optional<std::string> runForOutput(const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& environment) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return std::nullopt;
    std::vector<std::string> own = arguments;
    std::vector<std::string> env = mergedEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, own.front().c_str(), &actions, nullptr,
                                    pointers(own).data(), pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    // The write end must be closed here, or read would never see end of file while this process
    // still held it.
    close(output[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; !failed && (got = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    close(output[0]);
    if (failed) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    // A nonzero exit or a signal discards whatever was read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace shelltest
