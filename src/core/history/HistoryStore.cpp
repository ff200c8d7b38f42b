/*
 * Keeps the learning history in an SQLite file and reads it back. The constructor opens the file,
 * checks its version, checks that it holds only Kelvo's objects, migrates it and switches it to
 * WAL. If any of these steps fails, a StoreProblem is recorded and the history moves into an
 * in-memory database; the file's rows are carried along when they can still be used. add writes an
 * exercise, its details and the running totals in one transaction, and every reader clamps the
 * numbers it reads back. Each call starts a deadline that a progress handler enforces by
 * interrupting SQLite.
 */
#include "HistoryStore.h"

#include "core/text/Utf.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <system_error>

namespace kelvo::history {
namespace {

using schema::SchemaObject;

// The exercise's row, its counts by their columns' names.
std::string exerciseInsert() {
    // The column list and the placeholder list are built side by side, so each count column of
    // kCountColumns gets a :name placeholder with the same name.
    std::string columns =
        "started_at, seconds, ime, kind, test, topic, correct, wrong, missed_items";
    std::string values =
        ":started_at, :seconds, :ime, :kind, :test, :topic, :correct, :wrong, :missed_items";
    for (const results::CountColumn& c : results::kCountColumns) {
        columns += ", " + std::string(c.name);
        values += ", :" + std::string(c.name);
    }
    return "INSERT INTO exercise(" + columns + ", ideal_code_length) VALUES(" + values +
           ", :ideal_code_length)";
}

// SQLite's name for a database kept only in memory; nothing written there outlives the connection.
constexpr const char* kInMemory = ":memory:";

// Holds a value read back to the range 0 … most; a negative count in a copied file becomes 0.
std::int64_t bounded(std::int64_t value, std::int64_t most) {
    return std::clamp<std::int64_t>(value, 0, most);
}

// After the clamp to kMostInExercise (2^28) the value fits in 32 bits, so the cast cannot change
// it.
std::int32_t boundedInExercise(std::int64_t value) {
    return static_cast<std::int32_t>(bounded(value, kMostInExercise));
}

// Newest first; id breaks ties between exercises started in the same second.
std::string exerciseSelect() {
    std::string sql = "SELECT id, started_at, seconds, ime, kind, test, topic, correct, wrong, "
                      "missed_items";
    for (const results::CountColumn& c : results::kCountColumns)
        sql += ", " + std::string(c.name);
    return sql + ", ideal_code_length FROM exercise ORDER BY started_at DESC, id DESC";
}

// How long a migration may run before the progress handler stops it. It replaces the per-call
// deadline while the migration steps run.
constexpr std::chrono::seconds kMigrationDeadline{120};
// SQLite calls the deadline's check every this many of its steps.
constexpr int kStepsBetweenChecks = 1000;

} // namespace

// If the file cannot be opened, trusted or migrated, the history lives in memory and problem_ says
// why. A failure that set no problem counts as CannotOpen.
HistoryStore::HistoryStore(const std::filesystem::path& file, std::chrono::milliseconds wait,
                           std::chrono::milliseconds deadline)
    : file_(file), deadline_(deadline) {
    if (!openFile(wait))
        moveToMemory(problem_ == StoreProblem::None ? StoreProblem::CannotOpen : problem_);
}

HistoryStore::~HistoryStore() {
    close();
}

// Folds the write-ahead log into the file before closing. Afterwards the store works on a fresh
// in-memory database with the current tables, so later calls still find an open connection.
void HistoryStore::close() {
    if (inMemory_ || !db_.isOpen()) return;
    startDeadline();
    db_.run("PRAGMA wal_checkpoint(TRUNCATE)");
    // The last connection to close folds what is left and removes the log; whatever
    // comes after is kept in memory.
    db_.close();
    // Marked as in memory first, so a second close and moveToMemory both leave the new database
    // alone.
    inMemory_ = true;
    db_.open(kInMemory, sql::Database::Mode::ReadWriteCreate);
    watch(db_);
    migrate(db_);
}

void HistoryStore::startDeadline() {
    // watch's handler interrupts any statement still running after this instant; each public call
    // restarts the clock.
    due_ = std::chrono::steady_clock::now() + deadline_;
}

void HistoryStore::beginRead() {
    startDeadline();
    // Cleared on every read, so readProblem_ tells only about the latest one.
    readProblem_ = StoreProblem::None;
}

bool HistoryStore::readToEnd(const sql::Statement& s) {
    // A statement stepped to its end is a full read. One that stopped early failed: its problem is
    // kept in readProblem_, and callers return an empty result rather than part of the rows.
    if (s.finished()) return true;
    const StoreProblem why = problemOf(db_.errorCode());
    readProblem_ = why == StoreProblem::None ? StoreProblem::Damaged : why;
    return false;
}

// SQLite calls the handler every kStepsBetweenChecks steps. Once due_ has passed it returns 1, the
// statement fails with SQLITE_INTERRUPT, and problemOf maps that to TooSlow. The handler reads
// this store's due_ through the pointer, so the store must outlive the connection.
void HistoryStore::watch(sql::Database& db) {
    if (!db.isOpen()) return;
    sqlite3_progress_handler(
        db.handle(), kStepsBetweenChecks,
        [](void* store) {
            return std::chrono::steady_clock::now() > static_cast<HistoryStore*>(store)->due_ ? 1
                                                                                              : 0;
        },
        this);
}

StoreProblem HistoryStore::problemOf(int code) {
    // A disk that is full shows as one of several input/output errors.
    const int system = db_.isOpen() ? sqlite3_system_errno(db_.handle()) : 0;
    if (system == ENOSPC || system == EDQUOT) return StoreProblem::Full;
    // Only the primary code in the low byte is switched on, so extended codes such as
    // SQLITE_BUSY_SNAPSHOT count as their primary.
    switch (code & 0xFF) {
    case SQLITE_INTERRUPT: return StoreProblem::TooSlow;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreProblem::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM: return StoreProblem::ReadOnly;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return StoreProblem::Damaged;
    case SQLITE_FULL: return StoreProblem::Full;
    // Any other code keeps the system error in systemError_ for the message shown to the user.
    default: systemError_ = system; return StoreProblem::CannotOpen;
    }
}

bool HistoryStore::openFile(std::chrono::milliseconds wait) {
    std::error_code error;
    // An error making the folder is ignored here; the open below reports any failure that matters.
    std::filesystem::create_directories(file_.parent_path(), error);
    if (const int code = db_.open(file_.string(), sql::Database::Mode::ReadWriteCreate);
        code != SQLITE_OK) {
        problem_ = problemOf(code);
        return false;
    }
    // SQLite retries a locked file for up to `wait` before returning SQLITE_BUSY.
    sqlite3_busy_timeout(db_.handle(), static_cast<int>(wait.count()));
    watch(db_);
    // Waiting for another program's lock counts apart: the deadline starts after it.
    due_ = std::chrono::steady_clock::now() + wait + deadline_;
    // A file this process may only read is refused here; moveToMemory reads it later as a
    // snapshot.
    if (sqlite3_db_readonly(db_.handle(), "main") == 1) {
        problem_ = StoreProblem::ReadOnly;
        return false;
    }
    // The first read tells a file that is no database, or one of a newer Kelvo, which
    // is left exactly as it is.
    std::optional<std::int64_t> read;
    // This first statement is where SQLite actually reads the header, so a file that is not a
    // database fails here.
    if (sql::Statement s = db_.prepare("PRAGMA user_version"); s.step()) read = s.integer(0);
    if (!read) {
        problem_ = problemOf(db_.errorCode());
        return false;
    }
    const std::int64_t version = *read;
    if (version > kSchemaVersion) {
        problem_ = StoreProblem::Newer;
        return false;
    }
    // No migration step starts from a negative version, so the file is refused and its number is
    // shown.
    if (version < 0) {
        problem_ = StoreProblem::CannotMigrate;
        detail_ = "版本号 " + std::to_string(version);
        return false;
    }
    // Looked at before anything is written to it.
    if (!onlyKelvosObjects()) return false;
    // Migrated before the switch to WAL: a file that cannot be brought up to date is left
    // exactly as it was.
    if (!migrate(db_)) {
        if (problem_ == StoreProblem::None) problem_ = problemOf(db_.errorCode());
        return false;
    }
    // WAL lets two processes share it.
    if (!db_.run("PRAGMA journal_mode=WAL")) {
        problem_ = problemOf(db_.errorCode());
        return false;
    }
    // In WAL mode NORMAL syncs less often than FULL; a crash may lose the last commits but does
    // not leave the file inconsistent.
    db_.run("PRAGMA synchronous=NORMAL");
    return true;
}

// Names every object that isOwnObject rejects, with its kind from typeName, joined by 、 into
// detail_; for example 视图 v、触发器 t.
bool HistoryStore::onlyKelvosObjects() {
    // A copied file may bring triggers that run on every record, views, or tables of
    // another program: such a file is not used, and left as it is.
    std::string foreign;
    for (const SchemaObject& o : schema::objectsOf(db_))
        if (!schema::isOwnObject(o))
            foreign += (foreign.empty() ? "" : "、") + std::string(schema::typeName(o.type)) + " " +
                       o.name;
    if (foreign.empty()) return true;
    problem_ = StoreProblem::ForeignObjects;
    detail_ = foreign;
    return false;
}

// Checked after migrating: every table of ownTables must exist, and exercise must have every
// column that exerciseColumns names. Whatever is missing goes into detail_.
bool HistoryStore::kelvosTablesThere(sql::Database& db) {
    const std::vector<SchemaObject> objects = schema::objectsOf(db);
    std::string missing;
    for (const char* table : schema::ownTables())
        if (std::none_of(objects.begin(), objects.end(), [table](const SchemaObject& o) {
                return o.type == "table" && o.name == table;
            }))
            missing += (missing.empty() ? "" : "、") + std::string(table);
    if (!missing.empty()) {
        problem_ = StoreProblem::MissingTables;
        detail_ = missing;
        return false;
    }
    // A file that says it is up to date but lacks a column would refuse every record.
    std::vector<std::string> columns;
    sql::Statement s = db.prepare("SELECT name FROM pragma_table_info('exercise')");
    while (s.step())
        columns.push_back(text::toUtf8(s.text(0)));
    for (const std::string& column : schema::exerciseColumns())
        if (std::find(columns.begin(), columns.end(), column) == columns.end())
            missing += (missing.empty() ? "exercise." : "、") + column;
    // Missing missed_items and ideal_code_length, for example, gives
    // "exercise.missed_items、ideal_code_length".
    if (missing.empty()) return true;
    problem_ = StoreProblem::MissingColumns;
    detail_ = missing;
    return false;
}

// Brings `db` from its user_version up to kSchemaVersion in one IMMEDIATE transaction, one
// migrationTo step per version. It then checks the tables and writes the new version. Any failure
// rolls everything back, so the file keeps its old version and contents.
bool HistoryStore::migrate(sql::Database& db) {
    // Read inside the write transaction: another process may be migrating too.
    if (!db.run("BEGIN IMMEDIATE")) return false;
    const std::int64_t version = db.integer("PRAGMA user_version", -1);
    if (version > kSchemaVersion) {
        db.run("ROLLBACK");
        problem_ = StoreProblem::Newer;
        return false;
    }
    // A step that fills new sums from years of records runs once and may take seconds; the
    // deadline is for reads a window waits on.
    if (version < kSchemaVersion) due_ = std::chrono::steady_clock::now() + kMigrationDeadline;
    // A new file at version 0 runs all six steps, and a file at version 4 runs steps 5 and 6. A -1
    // from an unreadable user_version also starts from 0.
    for (std::int64_t v = std::max<std::int64_t>(version, 0); v < kSchemaVersion; ++v) {
        if (!db.run(schema::migrationTo(static_cast<int>(v) + 1))) {
            problem_ = StoreProblem::CannotMigrate;
            // Reads like 第 3 版升到第 4 版： followed by SQLite's message.
            detail_ = "第 " + std::to_string(v) + " 版升到第 " + std::to_string(v + 1) + " 版：" +
                      db.errorText();
            db.run("ROLLBACK");
            return false;
        }
    }
    // Checked before it is kept: a file Kelvo cannot use stays as it was.
    if (!kelvosTablesThere(db) ||
        (version != kSchemaVersion &&
         !db.run("PRAGMA user_version=" + std::to_string(kSchemaVersion)))) {
        // The version is written only after the table check passes, so a refused file keeps its
        // old user_version.
        db.run("ROLLBACK");
        return false;
    }
    // Nothing becomes permanent until COMMIT succeeds.
    return db.run("COMMIT");
}

// Switches to an in-memory database after a failure. The file's pages are copied over only for
// problems that leave its rows usable, such as Locked, ReadOnly, Full or ForeignObjects. The copy
// is then cleared of foreign objects, migrated and checked; if that fails, it is replaced by an
// empty history.
void HistoryStore::moveToMemory(StoreProblem why) {
    problem_ = why;
    // A store that is already in memory only records the new problem.
    if (inMemory_) return;
    inMemory_ = true;
    sql::Database memory;
    memory.open(kInMemory, sql::Database::Mode::ReadWriteCreate);
    watch(memory);
    startDeadline();
    // What the file holds comes along when it can still be read; a file that may not
    // be written is read as a snapshot (its lock files may not be made either).
    if (why == StoreProblem::ReadOnly) db_.open(file_.string(), sql::Database::Mode::Snapshot);
    const bool keep = why != StoreProblem::Damaged && why != StoreProblem::Newer &&
                      why != StoreProblem::MissingTables && why != StoreProblem::MissingColumns &&
                      why != StoreProblem::CannotMigrate && why != StoreProblem::TooSlow;
    if (db_.isOpen() && keep) {
        if (sqlite3_backup* copy =
                sqlite3_backup_init(memory.handle(), "main", db_.handle(), "main")) {
            // A count of -1 copies every page in one step.
            sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
        }
    }
    // Objects that are not Kelvo's do not come along.
    if (why == StoreProblem::ForeignObjects) dropForeignObjects(memory);
    db_ = std::move(memory);
    const std::string detail = detail_; // what the file was refused for
    // migrate and onlyKelvosObjects may overwrite problem_ and detail_, so both are restored from
    // why and the saved detail afterwards.
    if (!migrate(db_) || !onlyKelvosObjects()) {
        // A copy that cannot be brought up to date is dropped for an empty history.
        db_.open(kInMemory, sql::Database::Mode::ReadWriteCreate);
        watch(db_);
        migrate(db_);
    }
    problem_ = why;
    detail_ = detail;
}

// Drops each object that isOwnObject rejects. The name is quoted with inner quotation marks
// doubled, so a"b becomes "a""b". IF EXISTS covers indexes and triggers that already went away
// with a dropped table.
void HistoryStore::dropForeignObjects(sql::Database& db) {
    for (const SchemaObject& o : schema::objectsOf(db)) {
        if (schema::isOwnObject(o)) continue;
        std::string quoted = "\"";
        for (char c : o.name)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        const char* kind = o.type == "view"      ? "VIEW"
                           : o.type == "trigger" ? "TRIGGER"
                           : o.type == "index"   ? "INDEX"
                                                 : "TABLE";
        db.run(std::string("DROP ") + kind + " IF EXISTS " + quoted + "\"");
    }
}

// If the file refuses the record, the open transaction is rolled back and the history moves to
// memory, with the file's rows when they can be kept. The record is then written there, so it is
// kept for this session. Returns false when the in-memory write fails too.
bool HistoryStore::add(const ExerciseRecord& record) {
    startDeadline();
    if (insert(record)) return true;
    const StoreProblem why = problemOf(db_.errorCode());
    db_.run("ROLLBACK");
    if (inMemory_) return false;
    moveToMemory(why);
    startDeadline();
    return insert(record);
}

// All that one exercise adds goes into one transaction: the exercise row, its advice and key
// figures with their totals, its mistakes, and the item sums. A false return can leave the
// transaction open; add rolls it back.
bool HistoryStore::insert(const ExerciseRecord& r) {
    if (!db_.run("BEGIN IMMEDIATE")) return false;
    // Built on first use and reused by later calls.
    static const std::string insertSql = exerciseInsert();
    sql::Statement exercise = db_.prepare(insertSql);
    exercise.bind(":started_at", r.startedAt).bind(":seconds", r.seconds).bind(":kind", r.kind);
    exercise.bind(":test", r.test ? 1 : 0).bind(":correct", r.correct).bind(":wrong", r.wrong);
    // missed_items is the bounded sum of the items' misses, so misses of 3 and 5 give 8. Each term
    // and the total are held to 2^28.
    std::int64_t missed = 0;
    for (const ItemTally& t : r.items)
        missed += bounded(t.missed, kMostInExercise);
    exercise.bind(":missed_items", std::min(missed, kMostInExercise));
    // An article's name may turn the text around it (U+202E): kept without such controls.
    exercise.bind(":ime", std::u16string_view(r.ime))
        .bind(":topic", std::u16string_view(text::withoutDirectionControls(r.topic)));
    for (const results::CountColumn& c : results::kCountColumns) {
        const std::string name = ":" + std::string(c.name);
        // Each count is read from KeyCounts through the column's member pointer. When keys were
        // not seen, every count column gets NULL, and readers go by that.
        if (r.keys)
            exercise.bind(name, (*r.keys).*c.count);
        else
            exercise.bindNull(name);
    }
    if (r.idealCodeLength)
        exercise.bindReal(":ideal_code_length", *r.idealCodeLength);
    else
        exercise.bindNull(":ideal_code_length");
    if (!exercise.exec()) return false;
    const std::int64_t id = db_.lastInsertId();
    sql::Statement mistake =
        db_.prepare("INSERT INTO mistake(exercise_id, item, code, count) VALUES(?, ?, ?, ?)");
    sql::Statement stats = db_.prepare(
        "INSERT INTO item_stats(ime, item, code, seen, missed) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(ime, item) DO UPDATE SET seen = seen + ?4, missed = missed + ?5,"
        " code = CASE WHEN ?3 = '' THEN code ELSE ?3 END");
    sql::Statement advice = db_.prepare(
        "INSERT INTO advice(exercise_id, item, typed, typed_count, shortest, code, kind, times)"
        " VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    // The whole history's sums by method and kind, kept with the record they grow by.
    sql::Statement adviceTotal = db_.prepare(
        "INSERT INTO advice_totals(ime, kind, item, typed, typed_count, shortest, code,"
        " advice_kind, times) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
        " ON CONFLICT(ime, kind, item, typed) DO UPDATE SET typed_count = ?5, shortest = ?6,"
        " code = ?7, advice_kind = ?8, times = MIN(MAX(times, 0) + ?9, " +
        std::to_string(kMostCount) + ")");
    // Each advice is written for the exercise, then added to advice_totals twice: under the
    // exercise's kind and under kEveryKind. A totals row keeps the latest typed_count, shortest,
    // code and kind, while times grows by this exercise's times, held to kMostCount.
    for (const results::Advice& a : r.advice) {
        advice.bind(1, id).bind(2, a.item).bind(3, a.typedKeys).bind(4, a.typedCount);
        advice.bind(5, a.shortestKeys).bind(6, a.shortestCode).bind(7, a.kind).bind(8, a.times);
        if (!advice.exec()) return false;
        for (const std::int32_t kind : {r.kind, kEveryKind}) {
            adviceTotal.bind(1, r.ime).bind(2, kind).bind(3, a.item).bind(4, a.typedKeys);
            adviceTotal.bind(5, a.typedCount).bind(6, a.shortestKeys).bind(7, a.shortestCode);
            if (!adviceTotal.bind(8, a.kind).bind(9, a.times).exec()) return false;
        }
    }
    sql::Statement keys =
        db_.prepare("INSERT INTO key_figures(exercise_id, key, presses, errors, timed, interval_ms)"
                    " VALUES(?, ?, ?, ?, ?, ?)");
    const std::string most = std::to_string(kMostCount);
    // added("presses", 4), for example, gives presses = MIN(MAX(presses, 0) + ?4, kMostCount): a
    // negative stored total restarts from 0, and the sum is capped.
    const auto added = [&most](const char* column, int value) {
        return std::string(column) + " = MIN(MAX(" + column + ", 0) + ?" + std::to_string(value) +
               ", " + most + ")";
    };
    sql::Statement keyTotal = db_.prepare(
        "INSERT INTO key_totals(ime, kind, key, presses, errors, timed, interval_ms)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(ime, kind, key) DO UPDATE SET " +
        added("presses", 4) + ", " + added("errors", 5) + ", " + added("timed", 6) + ", " +
        added("interval_ms", 7));
    for (const results::KeyFigure& k : r.keyFigures) {
        keys.bind(1, id).bind(2, k.key).bind(3, k.presses).bind(4, k.errors);
        if (!keys.bind(5, k.timedPresses).bind(6, k.intervalMillis).exec()) return false;
        // As with advice, each key adds to its kind's totals and to kind 0's.
        for (const std::int32_t kind : {r.kind, kEveryKind}) {
            keyTotal.bind(1, r.ime).bind(2, kind).bind(3, k.key).bind(4, k.presses);
            keyTotal.bind(5, k.errors).bind(6, k.timedPresses).bind(7, k.intervalMillis);
            if (!keyTotal.exec()) return false;
        }
    }
    // A mistake row is written only for an item missed at least once, while item_stats counts
    // every item met. An empty code leaves the stored code as it was.
    for (const ItemTally& t : r.items) {
        if (t.missed > 0 &&
            !mistake.bind(1, id).bind(2, t.item).bind(3, t.code).bind(4, t.missed).exec())
            return false;
        if (!stats.bind(1, r.ime)
                 .bind(2, t.item)
                 .bind(3, t.code)
                 .bind(4, t.seen)
                 .bind(5, t.missed)
                 .exec())
            return false;
    }
    return db_.run("COMMIT");
}

// Reads every exercise, newest first, holding each number to its bound. A read that stops early
// returns no exercises at all.
std::vector<StoredExercise> HistoryStore::exercises() {
    beginRead();
    std::vector<StoredExercise> out;
    static const std::string selectSql = exerciseSelect();
    sql::Statement s = db_.prepare(selectSql);
    // Column indexes are looked up once by name, before any row is stepped.
    const auto at = [&s](std::string_view name) { return s.column(name); };
    const int id = at("id"), startedAt = at("started_at"), seconds = at("seconds"), ime = at("ime"),
              kind = at("kind"), test = at("test"), topic = at("topic"), correct = at("correct"),
              wrong = at("wrong"), missed = at("missed_items"), keys = at("keys"),
              ideal = at("ideal_code_length");
    std::vector<int> counts;
    for (const results::CountColumn& c : results::kCountColumns)
        counts.push_back(at(c.name));
    while (s.step()) {
        StoredExercise e;
        e.id = s.integer(id);
        e.record.startedAt = s.integer(startedAt);
        e.record.seconds = boundedInExercise(s.integer(seconds));
        e.record.ime = s.text(ime);
        e.record.kind = static_cast<std::int32_t>(s.integer(kind));
        e.record.test = s.integer(test) != 0;
        e.record.topic = s.text(topic);
        // A copied file may hold any numbers: sums over many exercises must not overflow.
        e.record.correct = boundedInExercise(s.integer(correct));
        e.record.wrong = boundedInExercise(s.integer(wrong));
        e.missedItems = boundedInExercise(s.integer(missed));
        // A NULL in this column leaves record.keys empty, meaning the keys were not seen.
        if (!s.isNull(keys)) {
            results::KeyCounts& k = e.record.keys.emplace();
            for (std::size_t c = 0; c < counts.size(); ++c)
                k.*results::kCountColumns[c].count = bounded(s.integer(counts[c]), kMostCount);
        }
        // A stored length that is NaN, infinite or negative is treated as unknown.
        if (!s.isNull(ideal) && std::isfinite(s.real(ideal)) && s.real(ideal) >= 0)
            e.record.idealCodeLength = s.real(ideal);
        out.push_back(std::move(e));
    }
    if (!readToEnd(s)) return {};
    return out;
}

// Runs one query per exercise, grouped by item and typed keys, then merges all the rows with
// mergeAdvice. Any failed read returns no advice.
std::vector<results::Advice> HistoryStore::adviceOf(const std::vector<std::int64_t>& exercises) {
    beginRead();
    std::vector<results::Advice> each;
    sql::Statement s =
        db_.prepare("SELECT item, typed, typed_count, shortest, code, kind, SUM(times) FROM advice"
                    " WHERE exercise_id = ? GROUP BY item, typed");
    for (const std::int64_t id : exercises) {
        s.bind(1, id);
        while (s.step())
            each.push_back({s.text(0), s.text(1),
                            static_cast<int>(bounded(s.integer(2), kMostAdviceKeys)), s.text(3),
                            s.text(4), s.text(5),
                            static_cast<int>(bounded(s.integer(6), kMostAdviceTimes))});
        if (!readToEnd(s)) return {};
        // reset lets the same statement be bound and run again for the next id.
        s.reset();
    }
    std::vector<results::Advice> all;
    results::mergeAdvice(all, each);
    return all;
}

// Collects each exercise's key rows, skips keys outside 1 … kMostKey, and clamps each figure. The
// rows are then sorted by key and merged with mergeKeyFigures.
std::vector<results::KeyFigure>
HistoryStore::keyFiguresOf(const std::vector<std::int64_t>& exercises) {
    beginRead();
    std::vector<results::KeyFigure> each;
    sql::Statement s = db_.prepare(
        "SELECT key, presses, errors, timed, interval_ms FROM key_figures WHERE exercise_id = ?");
    for (const std::int64_t id : exercises) {
        s.bind(1, id);
        while (s.step()) {
            const std::int64_t key = s.integer(0);
            if (key < 1 || key > kMostKey) continue; // no key a keyboard has
            results::KeyFigure f{static_cast<int>(key), bounded(s.integer(1), kMostCount),
                                 bounded(s.integer(2), kMostCount),
                                 bounded(s.integer(3), kMostCount),
                                 bounded(s.integer(4), kMostCount)};
            // Errors and timed presses are presses: no rate above 100 %.
            f.errors = std::min(f.errors, f.presses);
            f.timedPresses = std::min(f.timedPresses, f.presses);
            each.push_back(f);
        }
        if (!readToEnd(s)) return {};
        s.reset();
    }
    std::sort(
        each.begin(), each.end(),
        [](const results::KeyFigure& a, const results::KeyFigure& b) { return a.key < b.key; });
    std::vector<results::KeyFigure> all;
    results::mergeKeyFigures(all, each);
    return all;
}

// Reads the kept totals for one method and kind, with kEveryKind for all kinds, so no exercise is
// added up. The most saved come first; the sort is stable, so equal rows keep the table's order.
std::vector<results::Advice> HistoryStore::adviceOfAll(std::u16string_view ime, std::int32_t kind) {
    beginRead();
    std::vector<results::Advice> all;
    sql::Statement s =
        db_.prepare("SELECT item, typed, typed_count, shortest, code, advice_kind, times"
                    " FROM advice_totals WHERE ime = ? AND kind = ?");
    s.bind(1, ime).bind(2, kind);
    while (s.step())
        all.push_back({s.text(0), s.text(1),
                       static_cast<int>(bounded(s.integer(2), kMostAdviceKeys)), s.text(3),
                       s.text(4), s.text(5), static_cast<int>(bounded(s.integer(6), INT32_MAX))});
    if (!readToEnd(s)) return {};
    std::stable_sort(
        all.begin(), all.end(),
        [](const results::Advice& a, const results::Advice& b) { return a.saved() > b.saved(); });
    return all;
}

// Reads the kept totals for one method and kind in key order, clamped as in keyFiguresOf.
std::vector<results::KeyFigure> HistoryStore::keyFiguresOfAll(std::u16string_view ime,
                                                              std::int32_t kind) {
    beginRead();
    std::vector<results::KeyFigure> all;
    sql::Statement s = db_.prepare("SELECT key, presses, errors, timed, interval_ms FROM key_totals"
                                   " WHERE ime = ? AND kind = ? AND key BETWEEN 1 AND " +
                                   std::to_string(kMostKey) + " ORDER BY key");
    s.bind(1, ime).bind(2, kind);
    while (s.step()) {
        results::KeyFigure f{static_cast<int>(s.integer(0)), bounded(s.integer(1), kMostCount),
                             bounded(s.integer(2), kMostCount), bounded(s.integer(3), kMostCount),
                             bounded(s.integer(4), kMostCount)};
        f.errors = std::min(f.errors, f.presses);
        f.timedPresses = std::min(f.timedPresses, f.presses);
        all.push_back(f);
    }
    if (!readToEnd(s)) return {};
    return all;
}

// Finds the exercises typed with this method on this topic, then merges their key figures through
// keyFiguresOf.
std::vector<results::KeyFigure> HistoryStore::keyFiguresOfTopic(std::u16string_view ime,
                                                                std::u16string_view topic) {
    beginRead();
    std::vector<std::int64_t> ids;
    sql::Statement s = db_.prepare("SELECT id FROM exercise WHERE ime = ? AND topic = ?");
    s.bind(1, ime).bind(2, topic);
    while (s.step())
        ids.push_back(s.integer(0));
    if (!readToEnd(s)) return {};
    return keyFiguresOf(ids);
}

// Reads one exercise's mistakes in the order they were written, at most kMostMistakesRead of them.
std::vector<ItemTally> HistoryStore::mistakesOf(std::int64_t exercise) {
    beginRead();
    std::vector<ItemTally> out;
    sql::Statement s = db_.prepare(
        "SELECT item, code, count FROM mistake WHERE exercise_id = ? ORDER BY rowid LIMIT " +
        std::to_string(kMostMistakesRead));
    s.bind(1, exercise);
    while (s.step()) {
        const std::int32_t count = boundedInExercise(s.integer(2));
        // Only the miss count is kept per exercise, so seen is set equal to missed.
        out.push_back({s.text(0), s.text(1), count, count});
    }
    if (!readToEnd(s)) return {};
    return out;
}

// The method itself, followed by the desktop input method's name unless that is the method: A
// gives {A, 系统输入法}, while 系统输入法 gives itself once.
std::vector<std::u16string> practisedWith(std::u16string_view ime) {
    std::vector<std::u16string> imes{std::u16string(ime)};
    if (ime != kSystemImeName) imes.emplace_back(kSystemImeName);
    return imes;
}

// Adds up item_stats over several methods into one row per item. seen and missed are summed, the
// code comes from the earliest method in `imes` that has one, and ime lists the methods the item
// was met with, joined by 、. Items never missed are left out.
std::vector<ItemStats> HistoryStore::missedItems(const std::vector<std::u16string>& imes,
                                                 int limit) {
    beginRead();
    struct Sum {
        ItemStats stats;
        // SIZE_MAX lets the first method with a code win.
        std::size_t codeFrom = SIZE_MAX; // which method's code it has
        std::vector<bool> methods;
    };
    std::map<std::u16string, Sum> byItem;
    sql::Statement s = db_.prepare("SELECT item, code, seen, missed FROM item_stats WHERE ime = ?");
    for (std::size_t m = 0; m < imes.size(); ++m) {
        s.bind(1, std::u16string_view(imes[m]));
        while (s.step()) {
            Sum& sum = byItem[s.text(0)];
            sum.stats.item = s.text(0);
            sum.stats.seen += bounded(s.integer(2), kMostCount);
            sum.stats.missed += bounded(s.integer(3), kMostCount);
            // The method's own code before the desktop's.
            if (const std::u16string code = s.text(1); !code.empty() && m < sum.codeFrom) {
                sum.stats.code = code;
                sum.codeFrom = m;
            }
            // resize keeps the flags already set, so an item first met under a later method still
            // gets a flag for every method.
            sum.methods.resize(imes.size());
            sum.methods[m] = true;
        }
        if (!readToEnd(s)) return {};
        s.reset();
    }
    std::vector<ItemStats> out;
    for (auto& [item, sum] : byItem) {
        if (sum.stats.missed <= 0) continue;
        for (std::size_t m = 0; m < imes.size(); ++m)
            if (m < sum.methods.size() && sum.methods[m])
                sum.stats.ime += (sum.stats.ime.empty() ? u"" : u"、") + imes[m];
        out.push_back(std::move(sum.stats));
    }
    // As the one method's list: the most often missed first, then by error rate.
    std::sort(out.begin(), out.end(), [](const ItemStats& a, const ItemStats& b) {
        if (a.missed != b.missed) return a.missed > b.missed;
        if (a.errorRate() != b.errorRate()) return a.errorRate() > b.errorRate();
        return a.item < b.item;
    });
    // A limit of 0 or below means no limit.
    if (limit > 0 && out.size() > static_cast<std::size_t>(limit))
        out.resize(static_cast<std::size_t>(limit));
    return out;
}

// The same list worked out in SQL, for one method or for every method when ime is empty; rows stay
// per method. MAX(seen, 1) keeps the divisor from being 0, and LIMIT -1 means no limit.
std::vector<ItemStats> HistoryStore::missedItems(std::u16string_view ime, int limit) {
    beginRead();
    std::vector<ItemStats> out;
    sql::Statement s =
        db_.prepare("SELECT ime, item, code, seen, missed FROM item_stats"
                    " WHERE missed > 0 AND (?1 = '' OR ime = ?1)"
                    " ORDER BY missed DESC, CAST(missed AS REAL) / MAX(seen, 1) DESC, item"
                    " LIMIT CASE WHEN ?2 > 0 THEN ?2 ELSE -1 END");
    s.bind(1, ime).bind(2, limit);
    while (s.step())
        out.push_back({s.text(0), s.text(1), s.text(2), bounded(s.integer(3), kMostCount),
                       bounded(s.integer(4), kMostCount)});
    if (!readToEnd(s)) return {};
    return out;
}

} // namespace kelvo::history
