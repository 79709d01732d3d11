// window_up_timer: how long programs take from their start until their window titled 配置清单 is
// mapped, and the CPU time they used until then (all their threads, from the scheduler's
// accounting), the programs taken in turn round after round; medians, and each beside the first.
//
//   window_up_timer [--runs N] PROGRAM...
//
// It watches the display's root window for the map itself (SubstructureNotify) instead of asking
// again and again whether the window shows yet, so a start-up is timed to the event, not to the
// next question. Run it on a display without a window manager (Xvfb), which maps the window at
// once. Each program is ended when its window is mapped.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kTitle = "配置清单";
constexpr int kLimitMs = 30000;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;

    bool titled(xcb_window_t window) const {
        for (const auto& [property, type] :
             {std::pair{netWmName, utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), utf8}}) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, property, type, 0, 64),
                nullptr);
            const bool same =
                reply != nullptr &&
                std::string_view(static_cast<const char*>(xcb_get_property_value(reply)),
                                 std::size_t(xcb_get_property_value_length(reply))) == kTitle;
            std::free(reply);
            if (same) return true;
        }
        return false;
    }
};

struct Timing {
    double elapsedMs = -1;
    double cpuMs = 0;
};

// The CPU time of all the process's threads so far.
double cpuMs(pid_t process) {
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::FILE* file = std::fopen((task.path() / "schedstat").c_str(), "r");
        unsigned long long onCpuNs = 0;
        if (file != nullptr && std::fscanf(file, "%llu", &onCpuNs) == 1) total += onCpuNs / 1e6;
        if (file != nullptr) std::fclose(file);
    }
    return total;
}

// From the start of the program until its window is mapped; elapsedMs negative when it ended or
// took longer than the limit. The program is stopped at the map, so that its CPU time is read
// before it paints.
Timing timeOne(const Display& display, const char* program) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Timing timing;
    double& elapsed = timing.elapsedMs;
    pollfd watched{xcb_get_file_descriptor(display.connection), POLLIN, 0};
    while (elapsed < 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(display.connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (mapped && display.titled(window)) {
                elapsed = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - start)
                              .count();
                kill(child, SIGSTOP);
                timing.cpuMs = cpuMs(child);
                kill(child, SIGCONT);
                break;
            }
        }
        if (elapsed >= 0) break;
        if (waitpid(child, nullptr, WNOHANG) == child) return {};
        const double waited =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (waited > kLimitMs) break;
        poll(&watched, 1, 10);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return timing;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            programs.push_back(argv[i]);
    }
    if (programs.empty() || runs < 1) {
        std::fprintf(stderr, "usage: window_up_timer [--runs N] PROGRAM...\n");
        return 2;
    }
    Display display;
    int screenNumber = 0;
    display.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(display.connection)) {
        std::fprintf(stderr, "window_up_timer: no display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display.connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display.connection, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    display.netWmName = atom(display.connection, "_NET_WM_NAME");
    display.utf8 = atom(display.connection, "UTF8_STRING");
    xcb_flush(display.connection);

    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<double>> cpu(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) timeOne(display, programs[i]);  // warm-up
    for (int round = 0; round < runs; ++round)
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Timing timing = timeOne(display, programs[i]);
            if (timing.elapsedMs < 0) {
                std::fprintf(stderr, "window_up_timer: %s showed no window\n", programs[i]);
                return 1;
            }
            times[i].push_back(timing.elapsedMs);
            cpu[i].push_back(timing.cpuMs);
        }
    const double first = median(times[0]);
    const double firstCpu = median(cpu[0]);
    std::printf("%-40s %21s %21s\n", "median of each", "until mapped", "CPU until then");
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const double m = median(times[i]);
        const double c = median(cpu[i]);
        std::printf("%-40s %7.2f ms  %.3f x    %7.2f ms  %.3f x\n", programs[i], m, m / first, c,
                    c / firstCpu);
    }
    xcb_disconnect(display.connection);
    return 0;
}
