// What a misbehaving desktop service costs: a flood of the portal's colour-scheme changes
// on a bus of the benchmark's own, into the whole window following the desktop. Memory
// must stay flat and the end of the session (SIGTERM) be honoured at once. The portal is
// this program again in a process of its own, so that what it sends is not counted.
// Offscreen.
#include "OffscreenBench.h"
#include "core/ime/IMEDriver.h"
#include "core/settings/Looks.h"
#include "platform/TerminationSignals.h"
#include "shell/FrmMain.h"
#include "shell/WindowLook.h"
#include "support/FakePortal.h"
#include "support/MemoryStore.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace {

using namespace kelvo;
using bench::millisSince;
using bench::residentMiB;

constexpr int kSignals = 100'000;
constexpr const char* kPortalArgument = "--fake-portal";
constexpr int kSettleMillis = 500;
constexpr int kBetweenSignalsMillis = 50;

// Events handled until `done`, or `millis` have passed; whether it came.
template <typename Done> bool waitFor(Done done, int millis) {
    const auto start = std::chrono::steady_clock::now();
    while (!done() && millisSince(start) < millis)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The portal's process: light until told on its input, then the flood, ending on dark.
int runPortal(const char* address) {
    testing::FakePortal portal(QString::fromUtf8(address));
    portal.prefer(2);
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    // No preference and light alternate, both the light look: dark shows only at the end.
    for (int i = 0; i < kSignals; ++i)
        portal.prefer(i % 2 == 0 ? 0 : 2);
    portal.prefer(1);
    std::cout << "sent" << std::endl;
    std::getline(std::cin, line); // alive until the window has had it all
    return 0;
}

void BM_PortalFlood(benchmark::State& state) {
    testing::PrivateBus bus;
    if (bus.address().isEmpty()) {
        state.SkipWithError("dbus-daemon did not start");
        return;
    }
    QProcess portal;
    portal.start(QCoreApplication::applicationFilePath(),
                 {QString::fromUtf8(kPortalArgument), bus.address()});
    if (!portal.waitForReadyRead(10'000) || !portal.readLine().startsWith("ready")) {
        state.SkipWithError("the portal did not start");
        return;
    }
    ime::IMEDriver engine(KELVO_PROGRAM_DIR);
    testing::ScriptedPrompts prompts;
    testing::MemoryStore store;
    store.values["Look"] = "0"; // 跟随系统
    shell::Services services{KELVO_PROGRAM_DIR, prompts, store};
    services.desktopBus = bus.address();
    shell::FrmMain window(engine, services);
    window.Load();
    window.show();
    std::optional<std::chrono::steady_clock::time_point> honoured;
    platform::closeOnTerminationSignals(
        [&honoured] { honoured = std::chrono::steady_clock::now(); });
    waitFor([] { return false; }, kSettleMillis);
    for (auto _ : state) {
        const double before = residentMiB();
        portal.write("flood\n");
        // SIGTERM at moments through the flood: the longest it waits is what counts.
        const auto sent = std::chrono::steady_clock::now();
        double longest = 0;
        int raised = 0;
        while (window.look().shown() != settings::Look::Dark && millisSince(sent) < 120'000) {
            honoured.reset();
            const auto raisedAt = std::chrono::steady_clock::now();
            ::raise(SIGTERM);
            ++raised;
            if (!waitFor([&honoured] { return honoured.has_value(); }, 60'000)) {
                state.SkipWithError("SIGTERM was not honoured");
                break;
            }
            longest = std::max(longest, millisSince(raisedAt));
            waitFor([] { return false; }, kBetweenSignalsMillis);
        }
        if (window.look().shown() != settings::Look::Dark)
            state.SkipWithError("the last change was not followed");
        state.counters["flood_ms"] = millisSince(sent);
        state.counters["sigterm_longest_ms"] = longest;
        state.counters["sigterms"] = raised;
        waitFor([] { return false; }, kSettleMillis);
        state.counters["rss_before_MiB"] = before;
        state.counters["rss_growth_MiB"] = residentMiB() - before;
    }
    state.counters["signals"] = kSignals;
    portal.write("end\n");
    portal.waitForFinished(10'000);
}
BENCHMARK(BM_PortalFlood)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kPortalArgument) == 0) {
        QCoreApplication app(argc, argv);
        return runPortal(argv[2]);
    }
    return kelvo::bench::runOffscreen(argc, argv);
}
