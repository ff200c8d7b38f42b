#include "HistorySchema.h"

#include "core/results/KeyCounts.h"
#include "core/text/Utf.h"

#include <algorithm>
#include <iterator>

namespace kelvo::history::schema {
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
    // 2 -> 3: the keys of exercises typed with Kelvo's own method, counted (their
    // columns are added from kCountColumns), and the theoretical code length of their
    // text; NULL where they are not known (older records, the desktop's input method).
    "ALTER TABLE exercise ADD COLUMN ideal_code_length REAL;"
    "CREATE TABLE advice("
    "  exercise_id INTEGER NOT NULL REFERENCES exercise(id),"
    "  item TEXT NOT NULL,"
    "  typed TEXT NOT NULL,"
    "  typed_count INTEGER NOT NULL,"
    "  shortest TEXT NOT NULL,"
    "  code TEXT NOT NULL,"
    "  kind TEXT NOT NULL,"
    "  times INTEGER NOT NULL);"
    "CREATE INDEX advice_exercise ON advice(exercise_id);",
    // 3 -> 4: each key's presses, errors and times, for the keyboard of 学习记录 and
    // 弱键练习; older exercises have none.
    "CREATE TABLE key_figures("
    "  exercise_id INTEGER NOT NULL REFERENCES exercise(id),"
    "  key INTEGER NOT NULL,"
    "  presses INTEGER NOT NULL,"
    "  errors INTEGER NOT NULL,"
    "  timed INTEGER NOT NULL,"
    "  interval_ms INTEGER NOT NULL,"
    "  PRIMARY KEY(exercise_id, key)) WITHOUT ROWID;",
    // 4 -> 5: the counts of kCountColumns new in version 5 (the characters that stood and
    // each hand's keys); older exercises have them NULL.
    "",
};

// 5 -> 6: sums kept as exercises are added, so that 学习记录 over years of practice reads
// a few rows rather than millions: each exercise's missed items, and over the whole
// history each method's keys and 编码建议 by kind of exercise, kind 0 holding every kind's
// (so that no read adds up rows). Filled from the records already kept.
// The four figures of key rows whose columns are `prefix`ed, each added up.
std::string keySums(const std::string& prefix) {
    std::string sums;
    for (const char* column : {"presses", "errors", "timed", "interval_ms"})
        sums += (sums.empty() ? "" : ", ") + boundedSum(prefix + column, kMostCount);
    return sums;
}

std::string stepToSix() {
    return "ALTER TABLE exercise ADD COLUMN missed_items INTEGER;"
           "UPDATE exercise SET missed_items = (SELECT " +
           boundedSum("count", kMostInExercise) +
           " FROM mistake WHERE exercise_id = exercise.id);"
           "CREATE TABLE key_totals("
           "  ime TEXT NOT NULL,"
           "  kind INTEGER NOT NULL,"
           "  key INTEGER NOT NULL,"
           "  presses INTEGER NOT NULL,"
           "  errors INTEGER NOT NULL,"
           "  timed INTEGER NOT NULL,"
           "  interval_ms INTEGER NOT NULL,"
           "  PRIMARY KEY(ime, kind, key)) WITHOUT ROWID;"
           "INSERT INTO key_totals(ime, kind, key, presses, errors, timed, interval_ms)"
           "  SELECT e.ime, e.kind, k.key, " +
           keySums("k.") +
           "  FROM key_figures k JOIN exercise e ON e.id = k.exercise_id"
           "  WHERE k.key BETWEEN 1 AND " +
           std::to_string(kMostKey) +
           "  AND e.kind > 0 GROUP BY e.ime, e.kind, k.key;"
           "INSERT INTO key_totals(ime, kind, key, presses, errors, timed, interval_ms)"
           "  SELECT ime, 0, key, " +
           keySums("") +
           "  FROM key_totals GROUP BY ime, key;"
           "CREATE TABLE advice_totals("
           "  ime TEXT NOT NULL,"
           "  kind INTEGER NOT NULL,"
           "  item TEXT NOT NULL,"
           "  typed TEXT NOT NULL,"
           "  typed_count INTEGER NOT NULL,"
           "  shortest TEXT NOT NULL,"
           "  code TEXT NOT NULL,"
           "  advice_kind TEXT NOT NULL,"
           "  times INTEGER NOT NULL,"
           "  PRIMARY KEY(ime, kind, item, typed)) WITHOUT ROWID;"
           "INSERT INTO advice_totals(ime, kind, item, typed, typed_count, shortest, code,"
           "    advice_kind, times)"
           "  SELECT e.ime, e.kind, a.item, a.typed, MAX(a.typed_count), MAX(a.shortest),"
           "    MAX(a.code), MAX(a.kind), " +
           boundedSum("a.times", kMostAdviceTimes) +
           "  FROM advice a JOIN exercise e ON e.id = a.exercise_id"
           "  WHERE e.kind > 0 GROUP BY e.ime, e.kind, a.item, a.typed;"
           "INSERT INTO advice_totals(ime, kind, item, typed, typed_count, shortest, code,"
           "    advice_kind, times)"
           "  SELECT ime, 0, item, typed, MAX(typed_count), MAX(shortest), MAX(code),"
           "    MAX(advice_kind), " +
           boundedSum("times", kMostAdviceTimes) +
           "  FROM advice_totals GROUP BY ime, item, typed;";
}

constexpr const char* kOwnTables[] = {"exercise", "advice",     "item_stats",   "key_figures",
                                      "mistake",  "key_totals", "advice_totals"};

struct OwnObject {
    const char* type;
    const char* name;
    const char* table;
    const char* definition; // as the migration wrote it; null for a table, whose columns grow
};
// SQLite's own (sqlite_autoindex_…, sqlite_sequence) come with the tables.
constexpr OwnObject kOwnIndexes[] = {
    {"index", "exercise_started", "exercise",
     "CREATE INDEX exercise_started ON exercise(started_at)"},
    {"index", "mistake_exercise", "mistake",
     "CREATE INDEX mistake_exercise ON mistake(exercise_id)"},
    {"index", "advice_exercise", "advice", "CREATE INDEX advice_exercise ON advice(exercise_id)"},
};

} // namespace

std::string boundedSum(const std::string& column, std::int64_t most) {
    return "CAST(TOTAL(MIN(MAX(" + column + ", 0), " + std::to_string(most) + ")) AS INTEGER)";
}

std::string migrationTo(int version) {
    static_assert(std::size(kMigrations) + 1 == kSchemaVersion);
    std::string sql = version == 6 ? stepToSix() : kMigrations[version - 1];
    for (const results::CountColumn& c : results::kCountColumns)
        if (c.sinceVersion == version)
            sql += "ALTER TABLE exercise ADD COLUMN " + std::string(c.name) + " INTEGER;";
    return sql;
}

std::vector<SchemaObject> objectsOf(sql::Database& db) {
    std::vector<SchemaObject> objects;
    sql::Statement s = db.prepare(
        "SELECT type, name, tbl_name, COALESCE(sql, '') FROM sqlite_schema ORDER BY type, name");
    while (s.step())
        objects.push_back({text::toUtf8(s.text(0)), text::toUtf8(s.text(1)),
                           text::toUtf8(s.text(2)), text::toUtf8(s.text(3))});
    return objects;
}

bool isOwnObject(const SchemaObject& o) {
    // SQLite refuses such names to everyone but itself; its objects are tables and indexes.
    if (o.name.starts_with("sqlite_")) return o.type == "table" || o.type == "index";
    if (o.type == "table")
        return o.name == o.table && std::any_of(std::begin(kOwnTables), std::end(kOwnTables),
                                                [&o](const char* own) { return o.name == own; });
    return std::any_of(std::begin(kOwnIndexes), std::end(kOwnIndexes), [&o](const OwnObject& own) {
        return o.type == own.type && o.name == own.name && o.table == own.table &&
               o.definition == own.definition;
    });
}

const char* typeName(const std::string& type) {
    if (type == "trigger") return "触发器";
    if (type == "view") return "视图";
    if (type == "index") return "索引";
    return "表";
}

std::span<const char* const> ownTables() {
    return kOwnTables;
}

std::vector<std::string> exerciseColumns() {
    std::vector<std::string> columns = {
        "started_at", "seconds",           "ime",         "kind", "test", "topic", "correct",
        "wrong",      "ideal_code_length", "missed_items"};
    for (const results::CountColumn& c : results::kCountColumns)
        columns.emplace_back(c.name);
    return columns;
}

} // namespace kelvo::history::schema
