// A test's end and the result browser must not keep a learner waiting: the report of a
// long test written, the browser opened on a class's worth of reports, one long report
// read. Offscreen, on a temporary Result folder.
#include "OffscreenBench.h"
#include "core/results/Report.h"
#include "core/results/ReportFile.h"
#include "core/rtf/Rtf.h"
#include "platform/RichTextBox.h"
#include "results/FrmResult.h"
#include "results/TestReport.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using namespace kelvo;
using bench::medianAndWorst;
using bench::millisSince;

constexpr int kLongTest = 10'000;    // characters typed in a long test
constexpr int kClassReports = 2'000; // reports in one Result folder

// What an internal test leaves in the input line: everyday text, one character in
// twenty wrong and given the hidden colour.
rtf::Document typedText(int chars) {
    const std::u16string paragraph =
        u"星期六早上，我跟着妈妈去菜市场买菜。我们出门的时候才七点多，可是市场里已经热热闹闹的了。";
    const rtf::Style right{u"宋体", 12, 0};
    rtf::Style wrong = right;
    wrong.color = results::kHiddenWrong;
    rtf::Document document;
    for (int i = 0; i < chars; ++i) {
        const char16_t c = paragraph[static_cast<std::size_t>(i) % paragraph.size()];
        const rtf::Style& style = i % 20 == 7 ? wrong : right;
        if (!document.empty() && document.back().style == style)
            document.back().text += c;
        else
            document.push_back({std::u16string(1, c), style});
    }
    return document;
}

results::TestRecord longTest() {
    return {true,
            u"张三",
            true,
            600,
            600,
            kLongTest * 19 / 20,
            kLongTest / 20,
            u"/home/learner/文章/长文章.txt"};
}

// The test's end: the typed runs taken from the input line, the report built, written
// as RTF and stored under its stamped name.
void BM_WriteTest(benchmark::State& state) {
    QTemporaryDir dir;
    testing::ScriptedPrompts prompts;
    platform::RichTextBox input;
    input.setRuns(typedText(kLongTest));
    const rtf::Style style{u"宋体", 12, 0};
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString written = results::writeTestReport(
            nullptr, prompts, dir.path(), longTest(), input.runs(), style, results::localStamp(0));
        millis.push_back(millisSince(start));
        if (written.isEmpty()) state.SkipWithError("no report was written");
    }
    medianAndWorst(state, millis);
    state.counters["typed_chars"] = kLongTest;
}
BENCHMARK(BM_WriteTest)->Unit(benchmark::kMillisecond)->Iterations(20);

// A report file of a test of `chars` characters, under a distinct name.
void writeReportFile(const std::filesystem::path& folder, int n, int chars) {
    const results::Stamp stamp{2024, 1 + n % 12, 1 + n % 28, n % 24, n % 60, (n / 60) % 60};
    const rtf::Document document =
        results::reportDocument(longTest(), stamp, typedText(chars), rtf::Style{u"宋体", 12, 0});
    const std::u16string user = u"学生" + std::u16string(1, static_cast<char16_t>(u'甲' + n));
    results::writeReport(folder, results::reportFileName(user, stamp), rtf::write(document));
}

// The browser opened on a full Result folder, to the first report shown.
void BM_OpenBrowser(benchmark::State& state) {
    QTemporaryDir dir;
    for (int n = 0; n < kClassReports; ++n)
        writeReportFile(dir.path().toStdString(), n, 500);
    testing::ScriptedPrompts prompts;
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        results::FrmResult browser(nullptr, QStringList{dir.path()}, prompts);
        browser.show();
        QApplication::processEvents();
        millis.push_back(millisSince(start));
        if (browser.view().Text().isEmpty()) state.SkipWithError("no report was shown");
    }
    medianAndWorst(state, millis);
    state.counters["reports"] = kClassReports;
}
BENCHMARK(BM_OpenBrowser)->Unit(benchmark::kMillisecond)->Iterations(10);

// One long report read from its file and shown in the browser's view.
void BM_ReadReport(benchmark::State& state) {
    QTemporaryDir dir;
    writeReportFile(dir.path().toStdString(), 0, kLongTest);
    const std::vector<results::ReportEntry> entries =
        results::listReports(dir.path().toStdString());
    platform::RichTextBox view;
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const results::ReportText report = results::readReportFile(entries.at(0).path);
        const std::optional<rtf::Document> document =
            report.ok() ? rtf::read(report.rtf) : std::nullopt;
        if (document) view.setRuns(*document);
        const bool shown = document.has_value();
        millis.push_back(millisSince(start));
        if (!shown) state.SkipWithError("the report was not read");
    }
    medianAndWorst(state, millis);
    state.counters["chars"] = static_cast<double>(view.Text().size());
}
BENCHMARK(BM_ReadReport)->Unit(benchmark::kMillisecond)->Iterations(20);

// A report whose text is one run of a million letters with nowhere to break, shown:
// in time proportional to its length (it took a minute when Qt looked for the word's
// end at every line).
void BM_ShowLongRun(benchmark::State& state) {
    const rtf::Document runs{
        {std::u16string(static_cast<std::size_t>(state.range(0)), u'a'), rtf::Style{}}};
    std::vector<double> millis;
    for (auto _ : state) {
        platform::RichTextBox view;
        view.resize(800, 400);
        view.show();
        const auto start = std::chrono::steady_clock::now();
        view.setRuns(runs);
        QApplication::processEvents();
        millis.push_back(millisSince(start));
    }
    medianAndWorst(state, millis);
    state.counters["chars"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ShowLongRun)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return kelvo::bench::runOffscreen(argc, argv);
}
