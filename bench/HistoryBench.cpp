// The learning history must cost a learner nothing: keeping an exercise at its end, and
// opening 学习记录 on years of practice (10,000 exercises, 200,000 missed items), to the
// charts shown; and the file of that history stays small. Offscreen.
#include "OffscreenBench.h"
#include "core/history/HistoryStore.h"
#include "core/history/Sqlite.h"
#include "history/FrmHistory.h"
#include "history/HistoryCharts.h"
#include "platform/Memory.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using namespace kelvo;
using bench::medianAndWorst;
using bench::millisSince;

constexpr int kExercises = 10'000;
constexpr int kMistakesPerExercise = 20; // 200,000 in all
constexpr std::int64_t kDay = 24 * 60 * 60;
const std::u16string kCommon = u"的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要";

// An exercise of five minutes as a learner types it: 300 items met, some missed, its
// keys counted with the figures of the 30 keys it used, and five items it typed the
// long way.
history::ExerciseRecord exercise(std::int64_t at, std::mt19937& random, int missed) {
    history::ExerciseRecord r;
    r.startedAt = at;
    r.seconds = 300;
    r.ime = random() % 3 ? u"五笔字型86版" : u"全拼";
    r.kind = 1 + static_cast<int>(random() % 4);
    r.topic = u"常用字 1～500";
    r.correct = 250;
    r.wrong = missed;
    for (std::size_t i = 0; i < kCommon.size(); ++i) {
        const int misses = static_cast<int>(i) < missed ? 1 : 0;
        r.items.push_back({std::u16string(1, kCommon[(i + random()) % kCommon.size()]),
                           misses ? u"abcd" : u"", 10, misses});
    }
    r.keys = results::KeyCounts{.keys = 700,
                                .typingMillis = 290000,
                                .codeBackspaces = 12,
                                .corrections = 8,
                                .picks = 5,
                                .phraseCharacters = 60};
    r.idealCodeLength = 2.2;
    for (int key : {32, 186, 188, 190, 191})
        r.keyFigures.push_back({key, 20, 1, 19, 5000});
    for (int key = 'A'; key <= 'Y'; ++key)
        r.keyFigures.push_back({key, 25, static_cast<std::int64_t>(random() % 3), 24,
                                static_cast<std::int64_t>(4000 + random() % 4000)});
    std::sort(r.keyFigures.begin(), r.keyFigures.end(),
              [](const auto& a, const auto& b) { return a.key < b.key; });
    for (int i = 0; i < 5; ++i)
        r.advice.push_back({std::u16string(1, kCommon[(i + random()) % kCommon.size()]), u"abcd", 4,
                            u"a_", u"a", u"一级简码", 1});
    return r;
}

void fill(const std::filesystem::path& file) {
    history::HistoryStore store(file);
    std::mt19937 random(7);
    const std::int64_t now = std::time(nullptr);
    for (int i = 0; i < kExercises; ++i)
        store.add(exercise(now - (kExercises - i) * kDay / 10, random, kMistakesPerExercise));
}

// One exercise kept at its end, in a history that already holds a long practice.
void BM_RecordExercise(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("history.sqlite")).toStdString();
    fill(file);
    history::HistoryStore store(file);
    std::mt19937 random(11);
    std::vector<double> millis;
    for (auto _ : state) {
        const history::ExerciseRecord r = exercise(std::time(nullptr), random, 5);
        const auto start = std::chrono::steady_clock::now();
        if (!store.add(r)) state.SkipWithError("not kept");
        millis.push_back(millisSince(start));
    }
    medianAndWorst(state, millis);
}
BENCHMARK(BM_RecordExercise)->Unit(benchmark::kMillisecond)->Iterations(200);

// 学习记录 opened to its charts shown, and the size of the file behind it.
void BM_OpenHistoryWindow(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("history.sqlite")).toStdString();
    fill(file);
    testing::ScriptedPrompts prompts;
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        history::HistoryStore store(file);
        historyui::FrmHistory window(nullptr, store, u"五笔字型86版", prompts, std::time(nullptr));
        window.show();
        QApplication::processEvents();
        millis.push_back(millisSince(start));
        if (window.charts().seriesShown(historyui::ProgressCharts::SpeedChart) <= 0)
            state.SkipWithError("no chart was drawn");
    }
    medianAndWorst(state, millis);
    std::uintmax_t bytes = 0;
    for (const char* ending : {"", "-wal"})
        if (std::error_code e; std::filesystem::exists(file.string() + ending, e))
            bytes += std::filesystem::file_size(file.string() + ending);
    state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["exercises"] = kExercises;
    state.counters["mistakes"] = kExercises * kMistakesPerExercise;
}
BENCHMARK(BM_OpenHistoryWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// 学习记录 on 27 years of practice: 100,000 exercises (the 10,000 above, each copied ten
// times a year apart), 3 M key rows, 500,000 advice rows of 30,000 distinct (item, keys)
// pairs; opened to its charts shown, then switched to 全部. Also the one-time step that
// brings such a file of the fifth schema up to date.
void BM_OpenLongHistory(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("history.sqlite")).toStdString();
    fill(file);
    {
        history::sql::Database db;
        db.open(file.string(), history::sql::Database::Mode::ReadWrite);
        db.run("BEGIN");
        for (int copy = 1; copy < 10; ++copy) {
            const std::string shift = std::to_string(copy * 365 * kDay);
            const std::string offset = std::to_string(copy * kExercises);
            db.run("CREATE TEMP TABLE copied AS SELECT * FROM exercise WHERE id <= " +
                   std::to_string(kExercises));
            db.run("UPDATE copied SET id = id + " + offset + ", started_at = started_at - " +
                   shift);
            db.run("INSERT INTO exercise SELECT * FROM copied");
            db.run("DROP TABLE copied");
            db.run("INSERT INTO mistake SELECT exercise_id + " + offset +
                   ", item, code, count FROM mistake WHERE exercise_id <= " +
                   std::to_string(kExercises));
            db.run("INSERT INTO key_figures SELECT exercise_id + " + offset +
                   ", key, presses, errors, timed, interval_ms FROM key_figures WHERE "
                   "exercise_id <= " +
                   std::to_string(kExercises));
            db.run("INSERT INTO advice SELECT exercise_id + " + offset +
                   ", item, typed, typed_count, shortest, code, kind, times FROM advice WHERE "
                   "exercise_id <= " +
                   std::to_string(kExercises));
        }
        db.run("UPDATE advice SET typed = typed || (rowid % 30000)");
        // The copies went past the sums kept as exercises are added: the file is taken back
        // to the schema before them, and the step forward fills them from every row.
        db.run("DROP TABLE key_totals");
        db.run("DROP TABLE advice_totals");
        db.run("ALTER TABLE exercise DROP COLUMN missed_items");
        db.run("PRAGMA user_version=5");
        db.run("COMMIT");
    }
    const auto migrationStart = std::chrono::steady_clock::now();
    if (history::HistoryStore migrated(file); migrated.problem() != history::StoreProblem::None)
        state.SkipWithError("the file was not brought up to date");
    state.counters["migration_ms"] = millisSince(migrationStart);
    testing::ScriptedPrompts prompts;
    const double residentBefore = bench::residentMiB();
    std::vector<double> opens, wholes;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        history::HistoryStore store(file);
        historyui::FrmHistory window(nullptr, store, u"五笔字型86版", prompts, std::time(nullptr));
        window.show();
        QApplication::processEvents();
        opens.push_back(millisSince(start));
        start = std::chrono::steady_clock::now();
        window.periodChoice().setCurrentIndex(historyui::FrmHistory::AllTime);
        QApplication::processEvents();
        wholes.push_back(millisSince(start));
        if (!window.readFailure().isEmpty()) state.SkipWithError("a read stopped short");
    }
    // What the window held is given back once it is gone, as when 学习记录 closes.
    platform::returnFreedMemory();
    state.counters["rss_before_MiB"] = residentBefore;
    state.counters["rss_after_close_MiB"] = bench::residentMiB();
    std::sort(opens.begin(), opens.end());
    std::sort(wholes.begin(), wholes.end());
    state.counters["open_ms"] = opens[opens.size() / 2];
    state.counters["all_time_ms"] = wholes[wholes.size() / 2];
    state.counters["exercises"] = kExercises * 10;
}
BENCHMARK(BM_OpenLongHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

// 学习记录's 按键 page over every exercise kept: the keys' figures read and added up, the
// keyboard coloured and drawn.
void BM_KeyHeatMap(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("history.sqlite")).toStdString();
    fill(file);
    testing::ScriptedPrompts prompts;
    history::HistoryStore store(file);
    historyui::FrmHistory window(nullptr, store, u"五笔字型86版", prompts, std::time(nullptr));
    historyui::KeyboardImage keyboard{QPixmap(912, 272), {}};
    keyboard.picture.fill(Qt::white);
    for (int key = 'A'; key <= 'Z'; ++key) {
        keyboard::KeyRecord record;
        record.Index = key;
        record.Left = (key - 'A') * 35 * 15;
        record.Top = 150 * 15;
        record.Width = record.Height = 32 * 15;
        keyboard.keys.push_back(record);
    }
    window.setKeyboard(keyboard);
    std::vector<std::int64_t> ids;
    for (const history::StoredExercise& e : store.exercises())
        ids.push_back(e.id);
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.keysPage().setFigures(store.keyFiguresOf(ids));
        const QPixmap drawn = window.keysPage().heatMap().grab();
        millis.push_back(millisSince(start));
        if (drawn.isNull() || window.keyFigures().size() != 30) state.SkipWithError("no keys");
    }
    medianAndWorst(state, millis);
    state.counters["exercises"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_KeyHeatMap)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    // The charts module lies in the build's program folder, not beside this benchmark.
    kelvo::historyui::ChartsModule::searchAlsoIn(QStringLiteral(KELVO_PROGRAM_DIR));
    return kelvo::bench::runOffscreen(argc, argv);
}
