// Starts a program and reports the time from process start to the mapping of its
// first top-level window, and optionally its resident memory a while later.
// Usage: kelvo-map-timer [--rss-after SECONDS] -- PROGRAM [ARGS...]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// A field of /proc/PID/status in KiB (VmRSS, RssAnon, RssFile, ...); -1 when absent.
long statusKiB(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    double rssAfter = 0;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--rss-after") == 0 && first + 1 < argc)
            rssAfter = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: kelvo-map-timer [--rss-after SECONDS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "kelvo-map-timer: no X display\n");
        return 1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::_Exit(127);
    }
    double mappedMs = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
        std::free(event);
        if (mapped) {
            mappedMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
    }
    std::printf("mapped_ms %.1f\n", mappedMs);
    if (rssAfter > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(rssAfter));
        // Shared file pages (libraries, fonts) count as they happen to be mapped;
        // the anonymous part is the program's own.
        std::printf("rss_mib %.1f\n", statusKiB(pid, "VmRSS") / 1024.0);
        std::printf("rss_anon_mib %.1f\n", statusKiB(pid, "RssAnon") / 1024.0);
        std::printf("rss_file_mib %.1f\n", statusKiB(pid, "RssFile") / 1024.0);
    }
    std::fflush(stdout);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    return mappedMs < 0 ? 1 : 0;
}
