/*
 * Prints each traced stage's time since process start, only when the environment variable is set,
 * with both ends measured on the boot-time clock so they can be subtracted.
 */
#include "StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kelvo::platform {
namespace {

// The process's start on the clock of /proc (clock ticks since boot), in milliseconds.
double processStartMs() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    // Reads whitespace-separated fields up to the 22nd, the start time in clock ticks since boot;
    // at 100 ticks per second, 12345 ticks give 123450 ms.
    for (int i = 1; i <= 22 && stat >> field; ++i) {
    }
    return std::stod(field) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double uptimeMs() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

void traceStartup(const char* stage) {
    static const bool on = std::getenv("KELVO_TRACE_STARTUP") != nullptr;
    if (!on) return;
    // Static, so /proc is read once, on the first stage traced.
    static const double start = processStartMs();
    std::fprintf(stderr, "start-up %7.1f ms  %s\n", uptimeMs() - start, stage);
}

} // namespace kelvo::platform
