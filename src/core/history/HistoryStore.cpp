#include "HistoryStore.h"

#include <sqlite3.h>

#include <system_error>

namespace kelvo::history {
namespace {

// Each step takes the schema one version forward; a file is never moved backward.
constexpr const char* kMigrations[] = {
    // 0 -> 1: exercises and their mistakes.
    "CREATE TABLE exercise("
    "  id INTEGER PRIMARY KEY,"
    "  started_at INTEGER NOT NULL,"
    "  seconds INTEGER NOT NULL,"
    "  ime TEXT NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  test INTEGER NOT NULL,"
    "  topic TEXT NOT NULL,"
    "  correct INTEGER NOT NULL,"
    "  wrong INTEGER NOT NULL);"
    "CREATE TABLE mistake("
    "  exercise_id INTEGER NOT NULL REFERENCES exercise(id),"
    "  item TEXT NOT NULL,"
    "  code TEXT NOT NULL,"
    "  count INTEGER NOT NULL);",
    // 1 -> 2: how often each item came up, so that error rates can be told; the
    // misses of the exercises already kept are carried over as items met as often
    // as they were missed (how often they came up was not kept).
    "CREATE TABLE item_stats("
    "  ime TEXT NOT NULL,"
    "  item TEXT NOT NULL,"
    "  code TEXT NOT NULL,"
    "  seen INTEGER NOT NULL,"
    "  missed INTEGER NOT NULL,"
    "  PRIMARY KEY(ime, item)) WITHOUT ROWID;"
    "INSERT INTO item_stats(ime, item, code, seen, missed)"
    "  SELECT e.ime, m.item, MAX(m.code), SUM(m.count), SUM(m.count)"
    "  FROM mistake m JOIN exercise e ON e.id = m.exercise_id GROUP BY e.ime, m.item;"
    "CREATE INDEX exercise_started ON exercise(started_at);"
    "CREATE INDEX mistake_exercise ON mistake(exercise_id);",
};
static_assert(std::size(kMigrations) == kSchemaVersion);

constexpr const char* kInMemory = ":memory:";

} // namespace

HistoryStore::HistoryStore(const std::filesystem::path& file, std::chrono::milliseconds wait)
    : file_(file) {
    if (!openFile(wait)) moveToMemory(problem_ == StoreProblem::None ? StoreProblem::CannotOpen
                                                                      : problem_);
}

StoreProblem HistoryStore::problemOf(int code) const {
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreProblem::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM: return StoreProblem::ReadOnly;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return StoreProblem::Damaged;
    case SQLITE_FULL: return StoreProblem::Full;
    default: return StoreProblem::CannotOpen;
    }
}

bool HistoryStore::openFile(std::chrono::milliseconds wait) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (const int code = db_.open(file_.string(), sql::Database::Mode::ReadWriteCreate);
        code != SQLITE_OK) {
        problem_ = problemOf(code);
        return false;
    }
    sqlite3_busy_timeout(db_.handle(), static_cast<int>(wait.count()));
    if (sqlite3_db_readonly(db_.handle(), "main") == 1) {
        problem_ = StoreProblem::ReadOnly;
        return false;
    }
    // The first read tells a file that is no database, or one of a newer Kelvo, which
    // is left exactly as it is.
    const std::int64_t version = db_.integer("PRAGMA user_version", -1);
    if (version < 0) {
        problem_ = problemOf(db_.errorCode());
        return false;
    }
    if (version > kSchemaVersion) {
        problem_ = StoreProblem::Newer;
        return false;
    }
    // WAL lets two processes share it.
    if (!db_.run("PRAGMA journal_mode=WAL")) {
        problem_ = problemOf(db_.errorCode());
        return false;
    }
    db_.run("PRAGMA synchronous=NORMAL");
    if (!migrate(db_)) {
        if (problem_ == StoreProblem::None) problem_ = problemOf(db_.errorCode());
        return false;
    }
    return true;
}

bool HistoryStore::migrate(sql::Database& db) {
    // Read inside the write transaction: another process may be migrating too.
    if (!db.run("BEGIN IMMEDIATE")) return false;
    const std::int64_t version = db.integer("PRAGMA user_version", -1);
    if (version > kSchemaVersion) {
        db.run("ROLLBACK");
        problem_ = StoreProblem::Newer;
        return false;
    }
    for (std::int64_t v = std::max<std::int64_t>(version, 0); v < kSchemaVersion; ++v) {
        if (!db.run(kMigrations[v])) {
            db.run("ROLLBACK");
            return false;
        }
    }
    if (version != kSchemaVersion &&
        !db.run("PRAGMA user_version=" + std::to_string(kSchemaVersion))) {
        db.run("ROLLBACK");
        return false;
    }
    return db.run("COMMIT");
}

void HistoryStore::moveToMemory(StoreProblem why) {
    problem_ = why;
    if (inMemory_) return;
    inMemory_ = true;
    sql::Database memory;
    memory.open(kInMemory, sql::Database::Mode::ReadWriteCreate);
    // What the file holds comes along when it can still be read; a file that may not
    // be written is read as a snapshot (its lock files may not be made either).
    if (why == StoreProblem::ReadOnly) db_.open(file_.string(), sql::Database::Mode::Snapshot);
    if (db_.isOpen() && why != StoreProblem::Damaged && why != StoreProblem::Newer) {
        if (sqlite3_backup* copy = sqlite3_backup_init(memory.handle(), "main", db_.handle(), "main")) {
            sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
        }
    }
    db_ = std::move(memory);
    if (!migrate(db_)) {
        // A copy that cannot be brought up to date is dropped for an empty history.
        db_.open(kInMemory, sql::Database::Mode::ReadWriteCreate);
        migrate(db_);
    }
    problem_ = why;
}

bool HistoryStore::add(const ExerciseRecord& record) {
    if (insert(record)) return true;
    const StoreProblem why = problemOf(db_.errorCode());
    db_.run("ROLLBACK");
    if (inMemory_) return false;
    moveToMemory(why);
    return insert(record);
}

bool HistoryStore::insert(const ExerciseRecord& r) {
    if (!db_.run("BEGIN IMMEDIATE")) return false;
    sql::Statement exercise = db_.prepare(
        "INSERT INTO exercise(started_at, seconds, ime, kind, test, topic, correct, wrong)"
        " VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    exercise.bind(1, r.startedAt).bind(2, r.seconds).bind(3, r.ime).bind(4, r.kind);
    exercise.bind(5, r.test ? 1 : 0).bind(6, r.topic).bind(7, r.correct).bind(8, r.wrong);
    if (!exercise.exec()) return false;
    const std::int64_t id = db_.lastInsertId();
    sql::Statement mistake =
        db_.prepare("INSERT INTO mistake(exercise_id, item, code, count) VALUES(?, ?, ?, ?)");
    sql::Statement stats = db_.prepare(
        "INSERT INTO item_stats(ime, item, code, seen, missed) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(ime, item) DO UPDATE SET seen = seen + ?4, missed = missed + ?5,"
        " code = CASE WHEN ?3 = '' THEN code ELSE ?3 END");
    for (const ItemTally& t : r.items) {
        if (t.missed > 0 &&
            !mistake.bind(1, id).bind(2, t.item).bind(3, t.code).bind(4, t.missed).exec())
            return false;
        if (!stats.bind(1, r.ime).bind(2, t.item).bind(3, t.code).bind(4, t.seen)
                 .bind(5, t.missed).exec())
            return false;
    }
    return db_.run("COMMIT");
}

std::vector<StoredExercise> HistoryStore::exercises() {
    std::vector<StoredExercise> out;
    sql::Statement s = db_.prepare(
        "SELECT e.id, started_at, seconds, ime, kind, test, topic, correct, wrong,"
        " (SELECT COALESCE(SUM(count), 0) FROM mistake WHERE exercise_id = e.id)"
        " FROM exercise e ORDER BY started_at DESC, e.id DESC");
    while (s.step()) {
        StoredExercise e;
        e.id = s.integer(0);
        e.record.startedAt = s.integer(1);
        e.record.seconds = static_cast<std::int32_t>(s.integer(2));
        e.record.ime = s.text(3);
        e.record.kind = static_cast<std::int32_t>(s.integer(4));
        e.record.test = s.integer(5) != 0;
        e.record.topic = s.text(6);
        e.record.correct = static_cast<std::int32_t>(s.integer(7));
        e.record.wrong = static_cast<std::int32_t>(s.integer(8));
        e.missedItems = static_cast<std::int32_t>(s.integer(9));
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<ItemTally> HistoryStore::mistakesOf(std::int64_t exercise) {
    std::vector<ItemTally> out;
    sql::Statement s =
        db_.prepare("SELECT item, code, count FROM mistake WHERE exercise_id = ? ORDER BY rowid");
    s.bind(1, exercise);
    while (s.step()) {
        const auto count = static_cast<std::int32_t>(s.integer(2));
        out.push_back({s.text(0), s.text(1), count, count});
    }
    return out;
}

std::vector<ItemStats> HistoryStore::missedItems(std::u16string_view ime, int limit) {
    std::vector<ItemStats> out;
    sql::Statement s = db_.prepare(
        "SELECT ime, item, code, seen, missed FROM item_stats"
        " WHERE missed > 0 AND (?1 = '' OR ime = ?1)"
        " ORDER BY missed DESC, CAST(missed AS REAL) / MAX(seen, 1) DESC, item"
        " LIMIT CASE WHEN ?2 > 0 THEN ?2 ELSE -1 END");
    s.bind(1, ime).bind(2, limit);
    while (s.step())
        out.push_back({s.text(0), s.text(1), s.text(2), s.integer(3), s.integer(4)});
    return out;
}

} // namespace kelvo::history
