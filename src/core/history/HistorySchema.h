#pragma once
// The learning history's tables: the steps that bring a file of any version up to this
// one, the objects Kelvo makes (a copied file's look-alikes are not among them), and the
// bounds every count read back is held to.

#include "Sqlite.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvo::history {

// The schema version this program writes; older files are migrated forward.
constexpr int kSchemaVersion = 6;

// What a count read back may be at most: more than anyone types, little enough that the
// sums over a whole history stay far from overflowing.
constexpr std::int64_t kMostCount = std::int64_t{1} << 40;
// An exercise's characters, seconds and misses, which are kept in 32 bits and added
// together: far more than one sitting holds, and no sum of a few of them overflows.
constexpr std::int64_t kMostInExercise = std::int64_t{1} << 28;
constexpr std::int64_t kMostAdviceKeys = 1000;
constexpr std::int64_t kMostAdviceTimes = 1000000;
constexpr std::int64_t kMostKey = 32767; // virtual-key codes, as the layouts give them
// The items one exercise's mistakes are read for: more than GBK has characters or a
// practice list items, so that a damaged file cannot make one read fill the memory.
constexpr std::int64_t kMostMistakesRead = std::int64_t{1} << 16;
// The kind of exercise under which the sums of every kind are kept.
constexpr std::int32_t kEveryKind = 0;

namespace schema {

// The statements that take a file from `version` - 1 to `version`.
std::string migrationTo(int version);

// SQL that adds up `column` over rows whose values a copied file may have made anything:
// each held to 0 … most, added as a real (which never overflows), read as an integer.
std::string boundedSum(const std::string& column, std::int64_t most);

struct SchemaObject {
    std::string type, name, table, definition;
};
std::vector<SchemaObject> objectsOf(sql::Database& db);
// One of the objects the migrations make, known by kind, table and, for an index, its
// whole definition; or one of SQLite's own.
bool isOwnObject(const SchemaObject& object);
// "触发器", "视图", "索引", "表".
const char* typeName(const std::string& type);

std::span<const char* const> ownTables();
// The columns of `exercise` this version reads and writes.
std::vector<std::string> exerciseColumns();

} // namespace schema
} // namespace kelvo::history
