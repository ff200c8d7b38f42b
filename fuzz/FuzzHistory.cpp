// A history file as a learner may copy one into their data folder: any bytes, or (input
// starting with 'S') a history of Kelvo's own whose rows hold numbers at the integer
// limits and whose objects may be a copier's named like Kelvo's. Opening it, reading
// every table, charting and exporting it and adding a record never crash; a file it
// keeps using takes the record.
#include "core/history/HistoryStore.h"
#include "core/history/HistoryTables.h"
#include "core/history/Progress.h"
#include "core/history/Sqlite.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& scratchFile() {
    static const std::filesystem::path file = [] {
        char folder[] = "/tmp/kelvo-fuzz-history-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        return std::filesystem::path(folder) / "history.sqlite";
    }();
    return file;
}

void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    for (const char* ending : {"", "-wal", "-shm", "-journal"})
        ::unlink((path.string() + ending).c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    ::close(fd);
}

// Numbers a hostile row holds.
constexpr std::int64_t kLimits[] = {0,         1,         -1,        2147483647, -2147483648LL,
                                    1LL << 40, 1LL << 62, INT64_MAX, INT64_MIN,  32767,
                                    99999,     1730808000};

// Objects a copier may add under Kelvo's names.
constexpr const char* kImpostors[] = {
    ("DROP INDEX exercise_started; CREATE TRIGGER exercise_started AFTER INSERT ON exercise "
     "BEGIN DELETE FROM exercise WHERE id = new.id; END;"),
    "DROP INDEX mistake_exercise; CREATE INDEX mistake_exercise ON mistake(item);",
    "DROP TABLE advice; CREATE VIEW advice AS SELECT * FROM mistake;",
    "CREATE TRIGGER sqlite_x AFTER INSERT ON exercise BEGIN SELECT 1; END;",
};

// A history of the current schema with rows built from `data`: each byte picks what to add
// and the next ones its numbers.
void writeStructured(const std::filesystem::path& path, const std::uint8_t* data,
                     std::size_t size) {
    using namespace kelvo::history;
    writeFile(path, nullptr, 0);
    std::filesystem::remove(path);
    { HistoryStore made(path); }
    sql::Database db;
    if (db.open(path.string(), sql::Database::Mode::ReadWrite) != 0) std::abort();
    std::size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : std::uint8_t{0}; };
    const auto number = [&] { return std::to_string(kLimits[next() % std::size(kLimits)]); };
    while (at < size) {
        switch (next() % 9) {
        case 0:
            db.run("INSERT INTO exercise(started_at, seconds, ime, kind, test, topic, correct, "
                   "wrong, keys) VALUES(" +
                   number() + ", " + number() + ", '全拼', " + number() + ", 0, 't', " + number() +
                   ", " + number() + ", " + number() + ")");
            break;
        case 1:
            db.run("INSERT INTO mistake VALUES(" + number() + ", '的', 'de', " + number() + ")");
            break;
        case 2:
            db.run("INSERT OR REPLACE INTO item_stats VALUES('全拼', '的', 'de', " + number() +
                   ", " + number() + ")");
            break;
        case 3:
            db.run("INSERT INTO key_figures VALUES(" + number() + ", " + number() + ", " +
                   number() + ", " + number() + ", " + number() + ", " + number() + ")");
            break;
        case 4:
            db.run("INSERT INTO advice VALUES(" + number() + ", '的', 'rqyy', " + number() +
                   ", 'r', 'r', '一级简码', " + number() + ")");
            break;
        case 5:
            db.run("INSERT OR REPLACE INTO key_totals VALUES('全拼', " + number() + ", " +
                   number() + ", " + number() + ", " + number() + ", " + number() + ", " +
                   number() + ")");
            break;
        case 6:
            db.run("INSERT OR REPLACE INTO advice_totals VALUES('全拼', " + number() +
                   ", '的', 'rqyy', " + number() + ", 'r', 'r', '一级简码', " + number() + ")");
            break;
        case 7: db.run("UPDATE exercise SET missed_items = " + number()); break;
        default: db.run(kImpostors[next() % std::size(kImpostors)]); break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo::history;
    if (size > 0 && data[0] == 'S')
        writeStructured(scratchFile(), data + 1, size - 1);
    else
        writeFile(scratchFile(), data, size);
    HistoryStore store(scratchFile(), std::chrono::milliseconds(0));
    const std::vector<StoredExercise> all = store.exercises();
    // Counts within what sums over them can hold.
    for (const StoredExercise& e : all)
        if (e.record.typed() < 0 || e.missedItems < 0 || e.record.seconds < 0) std::abort();
    // Every figure of every exercise, as the table shows it: finite, never negative, a share
    // never above 100 %.
    for (const StoredExercise& e : all) {
        (void)store.mistakesOf(e.id);
        const kelvo::results::FigureInputs inputs = inputsOf(e.record);
        for (const kelvo::results::FigureDef& def : kelvo::results::figureCatalogue()) {
            const std::optional<double> value = kelvo::results::figureValue(def.id, inputs);
            if (value && (!std::isfinite(*value) || *value < 0)) std::abort();
            if (value && def.format != kelvo::results::FigureFormat::Number && *value > 1)
                std::abort();
            (void)kelvo::results::figureText(def, value);
        }
    }
    const std::vector<ItemStats> missed = store.missedItems(u"", 50);
    (void)ratioAxis(dailyFigures(all, ChartFilter{}));
    (void)csvOf(exercisesSheet(all));
    (void)xlsxOf(missedItemsSheet(missed));
    std::mt19937_64 random(1);
    (void)weakPractice(missed, 20, random);
    std::vector<std::int64_t> ids;
    for (const StoredExercise& e : all)
        ids.push_back(e.id);
    const std::vector<kelvo::results::Advice> advice = store.adviceOf(ids);
    (void)shortWayPractice(advice, 20, random);
    // Each key's figures, added up, judged and drawn by; none may leave its bounds.
    const std::vector<kelvo::results::KeyFigure> keys = store.keyFiguresOf(ids);
    const auto inBounds = [](const std::vector<kelvo::results::KeyFigure>& figures) {
        for (const kelvo::results::KeyFigure& k : figures)
            if (k.errors > k.presses || k.timedPresses > k.presses || k.errors < 0 ||
                k.intervalMillis < 0 || !(k.errorRate() >= 0 && k.errorRate() <= 1))
                std::abort();
    };
    inBounds(keys);
    // The whole history's sums, as a copied file may have made them.
    for (const std::int32_t kind : {0, 1})
        inBounds(store.keyFiguresOfAll(u"全拼", kind));
    for (const kelvo::results::Advice& a : store.adviceOfAll(u"全拼", 0))
        if (a.times < 0 || a.typedCount < 0) std::abort();
    (void)kelvo::results::weakestKeys(keys, kelvo::results::KeyMeasure::MeanTime, 5);
    (void)weakKeyPractice({{u"工", u"a"}, {u"了", u"b"}}, keys, 20, random);
    (void)store.keyFiguresOfTopic(u"指法练习", u"智能指法");

    ExerciseRecord record;
    record.startedAt = 1730808000;
    record.ime = u"全拼";
    record.kind = 1;
    record.correct = 1;
    record.items = {{u"中", u"zhong", 1, 0}};
    record.keyFigures = {{'Z', 1, 0, 1, 200}};
    if (!store.add(record) && !store.inMemory()) std::abort();
    return 0;
}
