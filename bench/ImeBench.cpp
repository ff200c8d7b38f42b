// The engine against the literal reference on the generated wubi86 table.
// Run with bench/run.sh (Release build).
#include "core/exercise/ArticleFile.h"
#include "core/exercise/KeyCounting.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/Marks.h"
#include "core/ime/ShortestWay.h"
#include "reference/ReferenceIME.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using kelvo::ime::IMEDriver;
using kelvo::reference::ReferenceIME;

// Root of the program folder: the generated wubi86 table and the Samples folder used below are
// read from under it.
const std::filesystem::path kHome = KELVO_PROGRAM_DIR;

// The loop runs up to and including IMECount(), so that value is the last valid index. Returns the
// first method whose file name ends in "-wubi86.ini", or -1 when none does; fixture() checks for
// -1 before loading.
int wubiIndex(const IMEDriver& engine) {
    for (int i = 0; i <= engine.IMECount(); ++i)
        if (engine.PrIMEFile(i).ends_with("-wubi86.ini")) return i;
    return -1;
}

struct Fixture {
    std::unique_ptr<IMEDriver> engine;
    ReferenceIME reference;
    std::vector<std::u16string> codes;     // every entry's code, table order
    std::vector<std::u16string> singles;   // single-character texts
    std::vector<std::u16string> fourWords; // four-character phrases
};

// Built once, on the first call, by initialising a function-local static. Every benchmark shares
// this one engine, so anything one sets on it (CodesNum, WordNum, the current code) is still there
// for the next. The process exits with status 1 if the wubi86 table is not found or does not load.
Fixture& fixture() {
    static Fixture f = [] {
        Fixture f;
        f.engine = std::make_unique<IMEDriver>(kHome);
        f.engine->IMEFileIndex = wubiIndex(*f.engine);
        if (f.engine->IMEFileIndex < 0 || !f.engine->LoadIME()) {
            std::fprintf(stderr, "the generated wubi86 table is missing under %s\n", kHome.c_str());
            std::exit(1);
        }
        // The reference gets the engine's own table and code settings, so both are measured on
        // identical data. The code names run from 0 through MaxCode() inclusive.
        f.reference.IMESource = f.engine->IMESource();
        f.reference.MaxCode = f.engine->MaxCode();
        f.reference.UsedCodes = f.engine->UsedCodes();
        f.reference.CodeNames.clear();
        for (int i = 0; i <= f.engine->MaxCode(); ++i)
            f.reference.CodeNames.push_back(f.engine->PrCodesName(i));
        const std::u16string& t = f.engine->IMESource();
        // Each table entry is laid out as: one unit with the code length, the code itself, one
        // unit from which textLengthOf gives the text length, then the text. For example, a
        // two-letter code with a one-character text spans 2+2+1 = 5 units, so the next entry
        // starts at i+5.
        for (std::size_t i = 0; i < t.size();) {
            std::size_t codeLength = t[i];
            std::size_t textLength = kelvo::ime::textLengthOf(t[i + 1 + codeLength]);
            f.codes.push_back(t.substr(i + 1, codeLength));
            std::u16string text = t.substr(i + 2 + codeLength, textLength);
            // Only one- and four-character texts are kept, for the FindCodes benchmarks; texts of
            // other lengths appear only in `codes`.
            if (textLength == 1) f.singles.push_back(text);
            if (textLength == 4) f.fourWords.push_back(text);
            i += 2 + codeLength + textLength;
        }
        return f;
    }();
    return f;
}

// Keystrokes of codes drawn at random from the table, typed letter by letter; keeps
// the keystrokes that reach `length` letters (0: all of them).
std::vector<std::u16string> keystrokes(std::size_t length, std::size_t count) {
    // The fixed seed gives the same sequence on every call, so the engine and the reference are
    // timed on the same keystrokes for a given length.
    Fixture& f = fixture();
    std::mt19937 random(42);
    std::vector<std::u16string> out;
    while (out.size() < count) {
        const std::u16string& code = f.codes[random() % f.codes.size()];
        // With length 0, every prefix of a code is kept: "abcd" gives "a", "ab", "abc", "abcd".
        // With length 3, only "abc" is taken, and codes shorter than that add nothing. Checking
        // the size inside the loop stops it at exactly `count` keystrokes.
        for (std::size_t n = 1; n <= code.size() && out.size() < count; ++n)
            if (length == 0 || n == length) out.push_back(code.substr(0, n));
    }
    return out;
}

template <typename Engine>
void perKeystroke(benchmark::State& state, Engine& engine, std::size_t keys) {
    // state.range(0) is the "letters" argument, 0 through 4, registered below.
    const auto typed = keystrokes(static_cast<std::size_t>(state.range(0)), keys);
    std::vector<double> micros;
    micros.reserve(typed.size() * 4);
    for (auto _ : state) {
        for (const std::u16string& code : typed) {
            auto start = std::chrono::steady_clock::now();
            // Each timed step covers setting the code and reading the length of the candidate
            // line. The engine exposes IMEHelpText as a method and the reference as a field, hence
            // the `if constexpr`. DoNotOptimize keeps the read from being dropped.
            engine.PrCurrentCode(code);
            std::size_t lineLength;
            if constexpr (std::is_same_v<Engine, IMEDriver>)
                lineLength = engine.IMEHelpText().size();
            else
                lineLength = engine.IMEHelpText.size();
            benchmark::DoNotOptimize(lineLength);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    // Percentiles are taken over every keystroke of every iteration. For example, with 20,000
    // samples the median is element 10,000 and p99 is element 19,800.
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.SetItemsProcessed(static_cast<std::int64_t>(micros.size()));
}

void BM_Keystroke_Engine(benchmark::State& state) {
    perKeystroke(state, *fixture().engine, 20000);
}
// The reference is given 300 keystrokes and a single iteration, while the engine gets 20,000
// keystrokes at the framework's chosen iteration count.
void BM_Keystroke_Reference(benchmark::State& state) {
    perKeystroke(state, fixture().reference, 300);
}
BENCHMARK(BM_Keystroke_Engine)->ArgName("letters")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_Reference)
    ->ArgName("letters")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1);

template <typename Engine>
void findCodes(benchmark::State& state, Engine& engine, const std::vector<std::u16string>& texts) {
    // The texts are taken in turn, wrapping around, one per iteration. The engine and the
    // reference see them in the same order.
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.FindCodes(texts[i++ % texts.size()]));
}
void BM_FindCodes_Single_Engine(benchmark::State& s) {
    findCodes(s, *fixture().engine, fixture().singles);
}
void BM_FindCodes_Single_Reference(benchmark::State& s) {
    findCodes(s, fixture().reference, fixture().singles);
}
void BM_FindCodes_FourPhrase_Engine(benchmark::State& s) {
    findCodes(s, *fixture().engine, fixture().fourWords);
}
void BM_FindCodes_FourPhrase_Reference(benchmark::State& s) {
    findCodes(s, fixture().reference, fixture().fourWords);
}
BENCHMARK(BM_FindCodes_Single_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindCodes_Single_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindCodes_FourPhrase_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindCodes_FourPhrase_Reference)->Unit(benchmark::kMicrosecond);

// Every candidate of a one-letter code, page by page.
template <typename Engine> void pageThrough(benchmark::State& state, Engine& engine) {
    // Each iteration starts over from the one-letter code "g". The final PageDown, which leaves
    // the end point where it was, is counted too. The kAvgIterations counter divides the total by
    // the number of iterations, giving pages per pass.
    int pages = 0;
    for (auto _ : state) {
        engine.PrCurrentCode(u"g");
        while (true) {
            int before;
            if constexpr (std::is_same_v<Engine, IMEDriver>)
                before = engine.CodesEndPoint();
            else
                before = engine.CodesEndPoint;
            engine.PageDown();
            ++pages;
            int after;
            if constexpr (std::is_same_v<Engine, IMEDriver>)
                after = engine.CodesEndPoint();
            else
                after = engine.CodesEndPoint;
            // An end point that did not move means the last page was already shown.
            if (after == before) break;
        }
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
}
void BM_PageDownAll_Engine(benchmark::State& s) {
    pageThrough(s, *fixture().engine);
}
void BM_PageDownAll_Reference(benchmark::State& s) {
    pageThrough(s, fixture().reference);
}
BENCHMARK(BM_PageDownAll_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDownAll_Reference)->Unit(benchmark::kMillisecond);

// 10,000 items of a topic: argument 1 draws characters of 全码单字, 2 two-character phrases.
void BM_GetSomeWord_Engine(benchmark::State& state) {
    IMEDriver& engine = *fixture().engine;
    const int type = static_cast<int>(state.range(0));
    // CodesMsgTotal() is the last topic's index (BM_LoadManyTopics adds one to count topics). So
    // type 1 draws from the last topic, and type 2 from topic 0.
    const int topic = type == 1 ? engine.CodesMsgTotal() : 0;
    // This stays set on the shared engine for every later benchmark in the process.
    engine.CodesNum = engine.WordNum = 10000;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.GetSomeWord(type, topic));
}
void BM_GetSomeWord_Reference(benchmark::State& state) {
    IMEDriver& engine = *fixture().engine;
    const int type = static_cast<int>(state.range(0));
    const int topic = type == 1 ? engine.CodesMsgTotal() : 0;
    // The reference is handed the same topic range (start, length, index) read from the engine. It
    // is given the item count of 10,000 directly.
    kelvo::reference::Topic t =
        type == 1 ? kelvo::reference::Topic{engine.CodesStart(topic), engine.CodesLength(topic),
                                            engine.CodesIndex(topic)}
                  : kelvo::reference::Topic{engine.WordStart(topic), engine.WordLength(topic),
                                            engine.WordIndex(topic)};
    std::mt19937_64 g(1);
    // The top 53 bits of each 64-bit draw, scaled by 2^-53, give a double in [0, 1).
    auto uniform = [&g] { return static_cast<double>(g() >> 11) * 0x1.0p-53; };
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().reference.GetSomeWord(type, t, 10000, uniform));
}
BENCHMARK(BM_GetSomeWord_Engine)->ArgName("type")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetSomeWord_Reference)->ArgName("type")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadIME(benchmark::State& state) {
    // Each iteration loads the method and then loadTable(), so the time covers a complete load.
    IMEDriver engine(kHome);
    engine.IMEFileIndex = wubiIndex(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.LoadIME());
        engine.loadTable(); // what a load costs in all
    }
    rusage usage{};
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MiB.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["table_chars"] = static_cast<double>(engine.IMESource().size());
}
// Runs first, in a fresh process, so the peak memory is that of a load alone.
BENCHMARK(BM_LoadIME)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A definition of 20,000 topics: catalogue and load, every topic's five keys read.
void BM_LoadManyTopics(benchmark::State& state) {
    // mkdtemp rewrites the XXXXXX in place, which is why the name is a writable array.
    char name[] = "/tmp/kelvo-bench-topics-XXXXXX";
    const std::filesystem::path home = ::mkdtemp(name);
    std::filesystem::create_directories(home / "IME");
    {
        std::ofstream ini(home / "IME" / "t.ini");
        ini << "[Description]\nName=t\nMaxCodes=2\nUsedCodes=ab\n[MenuOne]\n";
        // Every topic writes the same five keys (Caption, TextStart, TextLength, Index, Visible),
        // numbered from 0.
        for (int i = 0; i < state.range(0); ++i)
            ini << "Caption" << i << "=t\nTextStart" << i << "=1\nTextLength" << i << "=4\nIndex"
                << i << "=1\nVisible" << i << "=1\n";
        std::ofstream(home / "IME" / "t.dat") << "\x01"
                                                 "a\x01"
                                                 "a";
    }
    int topics = 0;
    for (auto _ : state) {
        // The engine is constructed inside the loop, so reading the catalogue is part of each
        // timing.
        IMEDriver engine(home);
        engine.LoadIME();
        topics = engine.CodesMsgTotal() + 1;
    }
    state.counters["topics"] = topics;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_LoadManyTopics)->Arg(20000)->Unit(benchmark::kMillisecond);

// 理论码长 of a 10,000-character article as an exercise plans it when it starts: the
// shipped samples run together, planned with a fresh planner (nothing cached).
void BM_ShortestWay(benchmark::State& state) {
    static const char* const kMethods[] = {"-wubi86.ini", "-pinyin.ini"};
    IMEDriver engine(kHome);
    // Argument 0 selects wubi86 and argument 1 pinyin. If several files match, the last one wins.
    for (int i = 0; i <= engine.IMECount(); ++i)
        if (engine.PrIMEFile(i).ends_with(kMethods[state.range(0)])) engine.IMEFileIndex = i;
    if (!engine.LoadIME()) {
        state.SkipWithError("the method is missing");
        return;
    }
    std::u16string text;
    // Every sample is appended, in whatever order the directory iterator yields them.
    for (const auto& file : std::filesystem::directory_iterator(kHome / "Samples")) {
        const kelvo::exercise::Article article = kelvo::exercise::readArticle(file.path());
        text += article.text;
    }
    if (text.empty()) {
        state.SkipWithError("no samples");
        return;
    }
    // The text doubles until it holds at least 10,000 units, then is cut to exactly that. For
    // example, 3,000 grows to 6,000, then 12,000, then is cut to 10,000.
    while (text.size() < 10000)
        text += text;
    text.resize(10000);
    double codeLength = 0;
    for (auto _ : state) {
        // A new planner is built each iteration, so nothing planned in one pass is reused in the
        // next.
        kelvo::ime::ShortestWay way(engine.table(), engine.MaxCode(), engine.UsedCodes(),
                                    &engine.punctuation());
        codeLength = way.through(text).codeLength();
    }
    state.counters["code_length"] = codeLength;
}
BENCHMARK(BM_ShortestWay)->ArgName("pinyin")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The figures line at each tick of a long exercise: the whole keystroke log replayed, its
// 20,000 keys, 5,000 commits and their changes to the line, every few a character
// taken back.
void BM_FiguresOfALongLog(benchmark::State& state) {
    // Keys come at 150 ms steps: three Typing keys and one Space per commit, plus a Backspace
    // after every 20th commit. That makes 5,000 × 4 + 250 = 20,250 keys in all.
    kelvo::exercise::KeystrokeLog log;
    std::int64_t now = 0;
    // `length` tracks the position where the next edit lands. It grows by one with each commit and
    // shrinks by one with each Backspace.
    int length = 0;
    for (int c = 0; c < 5000; ++c) {
        for (int k = 0; k < 3; ++k)
            log.key(now += 150, 'A' + k, kelvo::ime::KeyRole::Typing);
        log.key(now += 150, ' ', kelvo::ime::KeyRole::Space);
        log.commit(now, {u"的", u"abc", 1, 0, kelvo::ime::CommitWay::Space});
        log.edit({length++, 0, 1, true});
        if (c % 20 == 19) {
            log.key(now += 150, 8, kelvo::ime::KeyRole::Backspace);
            log.edit({--length, 1, 0, true});
        }
    }
    kelvo::results::KeyCounts counts;
    // countsOf replays the whole log on every iteration. The last result is kept so its key count
    // can be reported.
    for (auto _ : state)
        benchmark::DoNotOptimize(counts = kelvo::exercise::countsOf(log));
    state.counters["keys"] = static_cast<double>(counts.keys);
}
BENCHMARK(BM_FiguresOfALongLog)->Unit(benchmark::kMillisecond);

} // namespace

// The framework supplies main(), which runs every benchmark registered above.
BENCHMARK_MAIN();
