/*
 * Tests the stored practice history end to end. A HistoryStore writes ExerciseRecords to an SQLite
 * file and reads them back newest first, with per-method item counts, key figures and advice that
 * must agree with the exercises added up. Older schemas are built by hand through sql::Database
 * and then opened to test the migration. Damaged, newer, locked, read-only or foreign-object files
 * must stay byte for byte as they were while the run's records go to memory. Further tests cover
 * daily series and axes built from StoredExercise lists, practice lists drawn with seeded
 * generators, chart summaries, and CSV and xlsx export.
 */
#include "core/history/HistoryStore.h"
#include "core/history/HistoryTables.h"
#include "core/history/Progress.h"
#include "core/history/Sheet.h"
#include "core/text/Utf.h"
#include "support/TestFolder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo::history {
namespace {

using namespace std::chrono_literals;

// Seconds in a day, used to put exercises on different days.
constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kNoon20241105 = 1730808000; // 2024-11-05 12:00:00 UTC

// A 60-second kind-1 exercise with 27 right and 3 wrong. Its items were missed 0 + 2 + 1 = 3
// times, the missedItems figure several tests expect.
ExerciseRecord characters(std::int64_t at, std::u16string ime = u"五笔字型86版") {
    ExerciseRecord r;
    r.startedAt = at;
    r.seconds = 60;
    r.ime = std::move(ime);
    r.kind = 1;
    r.topic = u"一级简码";
    r.correct = 27;
    r.wrong = 3;
    r.items = {{u"的", u"r", 10, 0}, {u"工", u"a", 5, 2}, {u"经济", u"xcia", 4, 1}};
    return r;
}

// Reads the whole file as bytes. A file that cannot be opened reads as an empty string. Comparing
// before and after shows whether a store wrote to the file.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HistoryStoreTest, KeepsExercisesTheirMistakesAndEachItemsCounts) {
    testing::TestFolder home;
    const auto file = home / "KelvoType/history.sqlite"; // the folder is made
    {
        HistoryStore store(file);
        ASSERT_EQ(store.problem(), StoreProblem::None);
        EXPECT_TRUE(store.add(characters(kNoon20241105)));
        ExerciseRecord later = characters(kNoon20241105 + 3600);
        later.items = {{u"工", u"a", 3, 3}};
        EXPECT_TRUE(store.add(later));
        ExerciseRecord other = characters(kNoon20241105 + 7200, u"全拼");
        other.items = {{u"工", u"gong", 1, 1}};
        EXPECT_TRUE(store.add(other));
    }
    HistoryStore store(file); // read back by a later run
    EXPECT_FALSE(store.inMemory());
    const std::vector<StoredExercise> all = store.exercises();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].record.ime, u"全拼"); // newest first
    EXPECT_EQ(all[2].record.topic, u"一级简码");
    EXPECT_EQ(all[2].record.correct, 27);
    EXPECT_EQ(all[2].missedItems, 3);
    // exercises() leaves items empty; an exercise's misses are read with mistakesOf.
    EXPECT_TRUE(all[2].record.items.empty());
    const std::vector<ItemTally> mistakes = store.mistakesOf(all[2].id);
    // Only items with misses are returned, so 的 (missed 0) is absent.
    EXPECT_EQ(mistakes, (std::vector<ItemTally>{{u"工", u"a", 2, 2}, {u"经济", u"xcia", 1, 1}}));

    // Per input method: 工 met 5 + 3 times and missed 2 + 3 times in 五笔.
    const std::vector<ItemStats> wubi = store.missedItems(u"五笔字型86版", 0);
    ASSERT_EQ(wubi.size(), 2u);
    EXPECT_EQ(wubi[0].item, u"工");
    EXPECT_EQ(wubi[0].seen, 8);
    EXPECT_EQ(wubi[0].missed, 5);
    EXPECT_EQ(wubi[1].item, u"经济");
    // An empty method name takes every method, which counts 工 once for 五笔 and once for 全拼, plus
    // 经济.
    EXPECT_EQ(store.missedItems(u"", 0).size(), 3u); // 的 was never missed
    EXPECT_EQ(store.missedItems(u"", 1).size(), 1u);
}

TEST(HistoryStoreTest, KeyCountsAndTheTheoreticalCodeLengthAreKeptOrLeftEmpty) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    ExerciseRecord typed = characters(kNoon20241105);
    typed.keys = results::KeyCounts{.keys = 95,
                                    .typingMillis = 41250,
                                    .codeBackspaces = 3,
                                    .corrections = 2,
                                    .picks = 4,
                                    .phraseCharacters = 12,
                                    .typedCharacters = 40,
                                    .leftKeys = 50,
                                    .rightKeys = 38};
    typed.idealCodeLength = 2.125;
    // Typed through the desktop's method: keys and idealCodeLength stay empty and must come back
    // empty, not zero.
    ExerciseRecord blind = characters(kNoon20241105 + 60, u"系统输入法"); // keys unseen
    {
        HistoryStore store(file);
        ASSERT_TRUE(store.add(typed));
        ASSERT_TRUE(store.add(blind));
    }
    // newest first, so all[1] is `typed`.
    const std::vector<StoredExercise> all = HistoryStore(file).exercises();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].record.keys, typed.keys);
    EXPECT_EQ(all[1].record.idealCodeLength, 2.125);
    EXPECT_FALSE(all[0].record.keys);
    EXPECT_FALSE(all[0].record.idealCodeLength);
    // Unknown figures are NULL in the file, not 0, for any reader of it.
    sql::Database check;
    check.open(file.string(), sql::Database::Mode::ReadOnly);
    // -1 is what integer() returns when the query gives no value, so a failing query cannot pass
    // as 1.
    EXPECT_EQ(check.integer("SELECT COUNT(*) FROM exercise WHERE keys IS NULL"
                            " AND ideal_code_length IS NULL",
                            -1),
              1);
}

TEST(HistoryStoreTest, AdviceIsKeptPerExerciseAndAddedUpOverThoseAsked) {
    testing::TestFolder home;
    HistoryStore store(home / "history.sqlite");
    ExerciseRecord first = characters(kNoon20241105);
    first.advice = {{u"的", u"rqyy", 4, u"r_", u"r", u"一级简码", 2},
                    {u"我们", u"trnt+wu_", 7, u"trwu", u"trwu", u"词组", 1}};
    ExerciseRecord second = characters(kNoon20241105 + 60);
    second.advice = {{u"的", u"rqyy", 4, u"r_", u"r", u"一级简码", 1}};
    ExerciseRecord third = characters(kNoon20241105 + 120);
    third.advice = {{u"工", u"aaaa", 4, u"a_", u"a", u"一级简码", 5}};
    // All three are added; && stops at the first add that fails.
    ASSERT_TRUE(store.add(first) && store.add(second) && store.add(third));
    const std::vector<StoredExercise> all = store.exercises(); // newest first
    // The two older exercises: the same 的 advice is added up over them, 2 + 1 = 3 times.
    const std::vector<results::Advice> two = store.adviceOf({all[1].id, all[2].id});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], (results::Advice{u"的", u"rqyy", 4, u"r_", u"r", u"一级简码", 3}));
    EXPECT_EQ(two[1].item, u"我们");
    // The newest exercise's only advice saves (4 − 2) keys 5 times: 10.
    EXPECT_EQ(store.adviceOf({all[0].id}).at(0).saved(), 10);
    // No ids give no advice.
    EXPECT_TRUE(store.adviceOf({}).empty());
}

// 学习记录 over the whole history reads sums kept as exercises are added, and a file of the
// fifth schema gains them from what it kept: either way they are the exercises' own
// figures added up, for each method and kind.
TEST(HistoryStoreTest, SumsOverTheWholeHistoryAgreeWithTheExercisesAddedUp) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    // n divisible by 3 goes to 全拼 and the rest to 五笔. Kinds alternate between 1 and 2, and odd n
    // add a third key, so the totals differ by method and kind.
    const auto exercise = [](int n) {
        ExerciseRecord r = characters(kNoon20241105 + n * kDay, n % 3 ? u"五笔" : u"全拼");
        r.kind = 1 + n % 2;
        r.keyFigures = {{'A', 10 + n, n % 4, 9, 2700 + n}, {' ', 5, 0, 5, 500}};
        if (n % 2) r.keyFigures.push_back({'G', n, 1, n, 100 * n});
        r.advice = {{u"的", u"rqyy", 4, u"r_", u"r", u"一级简码", 1 + n % 3}};
        if (n % 3 == 1) r.advice.push_back({u"工", u"aaaa", 4, u"a_", u"a", u"一级简码", n});
        return r;
    };
    // For every method and for kind 0 (any kind) and kinds 1 to 3, the stored totals must equal
    // the per-exercise figures added up. 郑码 and kind 3 have no exercises, so both sides must be
    // empty there too.
    const auto agree = [&file](const char* when) {
        SCOPED_TRACE(when);
        HistoryStore store(file);
        ASSERT_EQ(store.problem(), StoreProblem::None);
        const std::vector<StoredExercise> all = store.exercises();
        for (const std::u16string ime : {u"五笔", u"全拼", u"郑码"}) {
            for (const std::int32_t kind : {0, 1, 2, 3}) {
                SCOPED_TRACE(text::toUtf8(ime) + " kind " + std::to_string(kind));
                std::vector<std::int64_t> ids;
                for (const StoredExercise& e : all)
                    if (e.record.ime == ime && (kind == 0 || e.record.kind == kind))
                        ids.push_back(e.id);
                EXPECT_EQ(store.keyFiguresOfAll(ime, kind), store.keyFiguresOf(ids));
                std::vector<results::Advice> totals = store.adviceOfAll(ime, kind);
                std::vector<results::Advice> each = store.adviceOf(ids);
                // Advice saving as many keys may come in either order.
                const auto byItem = [](const results::Advice& a, const results::Advice& b) {
                    return std::tie(a.item, a.typedKeys) < std::tie(b.item, b.typedKeys);
                };
                std::sort(totals.begin(), totals.end(), byItem);
                std::sort(each.begin(), each.end(), byItem);
                EXPECT_EQ(totals, each);
            }
        }
        for (const StoredExercise& e : all)
            EXPECT_EQ(e.missedItems, 3) << e.id; // 工 twice, 经济 once
    };
    {
        // The totals are kept as each exercise is added.
        HistoryStore store(file);
        for (int n = 0; n < 12; ++n)
            ASSERT_TRUE(store.add(exercise(n)));
    }
    agree("kept as added");
    {
        // The same records in a file of the fifth schema.
        sql::Database v5;
        ASSERT_EQ(v5.open(file.string(), sql::Database::Mode::ReadWrite), 0);
        ASSERT_TRUE(v5.run("DROP TABLE key_totals; DROP TABLE advice_totals;"
                           "ALTER TABLE exercise DROP COLUMN missed_items;"
                           "PRAGMA user_version=5;"));
    }
    agree("gained by a file of the fifth schema");
}

// The first ordering is by misses: 丙 with 3 first. 乙 and 甲 both have 2, and 乙's 2 of 2 beats 甲's 2
// of 10.
TEST(HistoryStoreTest, EqualMissesAreOrderedByErrorRate) {
    testing::TestFolder home;
    HistoryStore store(home / "history.sqlite");
    ExerciseRecord r = characters(kNoon20241105);
    r.items = {{u"甲", u"", 10, 2}, {u"乙", u"", 2, 2}, {u"丙", u"", 3, 3}};
    store.add(r);
    const std::vector<ItemStats> missed = store.missedItems(u"", 0);
    ASSERT_EQ(missed.size(), 3u);
    EXPECT_EQ(missed[0].item, u"丙");
    EXPECT_EQ(missed[1].item, u"乙");
    EXPECT_EQ(missed[2].item, u"甲");
}

// The first schema, as the first version of the history wrote it.
constexpr const char* kFirstSchema =
    "CREATE TABLE exercise(id INTEGER PRIMARY KEY, started_at INTEGER NOT NULL,"
    " seconds INTEGER NOT NULL, ime TEXT NOT NULL, kind INTEGER NOT NULL,"
    " test INTEGER NOT NULL, topic TEXT NOT NULL, correct INTEGER NOT NULL,"
    " wrong INTEGER NOT NULL);"
    "CREATE TABLE mistake(exercise_id INTEGER NOT NULL REFERENCES exercise(id),"
    " item TEXT NOT NULL, code TEXT NOT NULL, count INTEGER NOT NULL);"
    "INSERT INTO exercise VALUES(1, 1730808000, 60, '全拼', 3, 0, 'a.txt', 50, 4);"
    "INSERT INTO mistake VALUES(1, '的', 'de', 3);"
    "INSERT INTO mistake VALUES(1, '了', 'le', 1);"
    "PRAGMA user_version=1;";

// A first-schema file with one exercise and two mistakes must open without a problem and keep its
// records after migration.
TEST(HistoryStoreTest, AFileOfTheFirstSchemaIsMigratedWithItsRecords) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    {
        // Built by hand in its own scope, so the file is closed before HistoryStore opens it.
        sql::Database v1;
        ASSERT_EQ(v1.open(file.string(), sql::Database::Mode::ReadWriteCreate), 0);
        ASSERT_TRUE(v1.run(kFirstSchema));
    }
    HistoryStore store(file);
    ASSERT_EQ(store.problem(), StoreProblem::None);
    const std::vector<StoredExercise> all = store.exercises();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].record.topic, u"a.txt");
    // Taken from the old exercise's `wrong`, 4.
    EXPECT_EQ(all[0].missedItems, 4);
    EXPECT_FALSE(all[0].record.keys); // older than the typing figures
    EXPECT_FALSE(all[0].record.idealCodeLength);
    // The misses carried over: met as often as missed.
    const std::vector<ItemStats> missed = store.missedItems(u"全拼", 0);
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0].item, u"的");
    // The old file did not know how often an item came up, so `seen` is set to the misses: 3.
    EXPECT_EQ(missed[0].seen, 3);
    EXPECT_EQ(missed[0].code, u"de");
    EXPECT_TRUE(store.add(characters(kNoon20241105, u"全拼")));
    sql::Database check;
    check.open(file.string(), sql::Database::Mode::ReadOnly);
    // A record added after migration lands in a file now at the current schema version.
    EXPECT_EQ(check.integer("PRAGMA user_version", -1), kSchemaVersion);
}

// The second schema: the first with how often items came up, as the release before the
// typing figures left it.
constexpr const char* kSecondSchemaStep =
    "CREATE TABLE item_stats(ime TEXT NOT NULL, item TEXT NOT NULL, code TEXT NOT NULL,"
    " seen INTEGER NOT NULL, missed INTEGER NOT NULL, PRIMARY KEY(ime, item)) WITHOUT ROWID;"
    "INSERT INTO item_stats VALUES('全拼', '的', 'de', 9, 3);"
    "CREATE INDEX exercise_started ON exercise(started_at);"
    "CREATE INDEX mistake_exercise ON mistake(exercise_id);"
    "PRAGMA user_version=2;";

// A second-schema file has no typing figures. Its old exercise reads them as unknown, and a new
// exercise stores its figures in the new tables.
TEST(HistoryStoreTest, AFileOfTheSecondSchemaGainsTheTypingFiguresEmpty) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    {
        sql::Database v2;
        ASSERT_EQ(v2.open(file.string(), sql::Database::Mode::ReadWriteCreate), 0);
        ASSERT_TRUE(v2.run(kFirstSchema));
        ASSERT_TRUE(v2.run(kSecondSchemaStep));
    }
    {
        HistoryStore store(file);
        ASSERT_EQ(store.problem(), StoreProblem::None);
        const std::vector<StoredExercise> all = store.exercises();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].record.correct, 50);
        EXPECT_FALSE(all[0].record.keys);
        EXPECT_FALSE(all[0].record.idealCodeLength);
        EXPECT_TRUE(store.adviceOf({all[0].id}).empty());
        EXPECT_TRUE(store.keyFiguresOf({all[0].id}).empty());
        // The second schema's own item_stats row is carried over unchanged.
        EXPECT_EQ(store.missedItems(u"全拼", 0).at(0).seen, 9); // kept as it was
        ExerciseRecord typed = characters(kNoon20241105 + kDay, u"全拼");
        typed.keys = results::KeyCounts{.keys = 60, .typingMillis = 20000};
        typed.advice = {{u"的", u"de_", 3, u"d_", u"d", u"首选", 1}};
        typed.keyFigures = {{'D', 30, 2, 29, 8700}, {'E', 30, 0, 30, 6000}};
        EXPECT_TRUE(store.add(typed));
        const std::int64_t newest = store.exercises().front().id;
        // The migrated exercise has no key figures, so the two ids together give exactly the new
        // exercise's figures.
        EXPECT_EQ(store.keyFiguresOf({newest, all[0].id}), typed.keyFigures);
    }
    sql::Database check;
    check.open(file.string(), sql::Database::Mode::ReadOnly);
    EXPECT_EQ(check.integer("PRAGMA user_version", -1), kSchemaVersion);
    // 30 + 30 presses, both from the new exercise.
    EXPECT_EQ(check.integer("SELECT SUM(presses) FROM key_figures", -1), 60);
    EXPECT_EQ(check.integer("SELECT COUNT(*) FROM exercise WHERE keys IS NULL", -1), 1);
    EXPECT_EQ(check.integer("SELECT keys FROM exercise WHERE keys IS NOT NULL", -1), 60);
    EXPECT_EQ(check.integer("SELECT COUNT(*) FROM advice", -1), 1);
}

// The steps of the third and fourth schemas, as the releases before the counts of version
// 5 left them, and an exercise typed then.
constexpr const char* kThirdAndFourthSchemaSteps =
    "ALTER TABLE exercise ADD COLUMN keys INTEGER;"
    "ALTER TABLE exercise ADD COLUMN typing_ms INTEGER;"
    "ALTER TABLE exercise ADD COLUMN code_backspaces INTEGER;"
    "ALTER TABLE exercise ADD COLUMN corrections INTEGER;"
    "ALTER TABLE exercise ADD COLUMN picks INTEGER;"
    "ALTER TABLE exercise ADD COLUMN phrase_chars INTEGER;"
    "ALTER TABLE exercise ADD COLUMN ideal_code_length REAL;"
    "CREATE TABLE advice(exercise_id INTEGER NOT NULL REFERENCES exercise(id),"
    " item TEXT NOT NULL, typed TEXT NOT NULL, typed_count INTEGER NOT NULL,"
    " shortest TEXT NOT NULL, code TEXT NOT NULL, kind TEXT NOT NULL, times INTEGER NOT NULL);"
    "CREATE INDEX advice_exercise ON advice(exercise_id);"
    "CREATE TABLE key_figures(exercise_id INTEGER NOT NULL REFERENCES exercise(id),"
    " key INTEGER NOT NULL, presses INTEGER NOT NULL, errors INTEGER NOT NULL,"
    " timed INTEGER NOT NULL, interval_ms INTEGER NOT NULL,"
    " PRIMARY KEY(exercise_id, key)) WITHOUT ROWID;"
    "UPDATE exercise SET keys = 120, typing_ms = 40000, code_backspaces = 2, corrections = 1,"
    " picks = 3, phrase_chars = 20, ideal_code_length = 2.2;"
    "PRAGMA user_version=4;";

// A file of the fourth schema gains the counts of the fifth, empty for what it kept: its
// figures read as before (打词 over its characters), the new ones unknown.
TEST(HistoryStoreTest, AFileOfTheFourthSchemaGainsTheNewCountsEmpty) {
    // The fourth-schema file comes from running each earlier step in turn on one file.
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    {
        sql::Database v4;
        ASSERT_EQ(v4.open(file.string(), sql::Database::Mode::ReadWriteCreate), 0);
        ASSERT_TRUE(v4.run(kFirstSchema));
        ASSERT_TRUE(v4.run(kSecondSchemaStep));
        ASSERT_TRUE(v4.run(kThirdAndFourthSchemaSteps));
    }
    HistoryStore store(file);
    ASSERT_EQ(store.problem(), StoreProblem::None);
    const std::vector<StoredExercise> all = store.exercises();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_TRUE(all[0].record.keys);
    // Counts the fourth schema had come back as stored. The fifth schema's counts, not listed,
    // keep their defaults.
    EXPECT_EQ(*all[0].record.keys, (results::KeyCounts{.keys = 120,
                                                       .typingMillis = 40000,
                                                       .codeBackspaces = 2,
                                                       .corrections = 1,
                                                       .picks = 3,
                                                       .phraseCharacters = 20}));
    const results::FigureInputs in = inputsOf(all[0].record);
    // The phrase share is phrase characters over typed characters: 20 / typed().
    EXPECT_DOUBLE_EQ(*results::figureValue(results::Figure::PhraseShare, in),
                     20.0 / all[0].record.typed());
    // No left and right key counts, so the hands figure has no value.
    EXPECT_FALSE(results::figureValue(results::Figure::Hands, in));
    ExerciseRecord typed = characters(kNoon20241105 + kDay, u"全拼");
    typed.keys = results::KeyCounts{.keys = 60,
                                    .typingMillis = 20000,
                                    .corrections = 1,
                                    .phraseCharacters = 4,
                                    .typedCharacters = 9,
                                    .leftKeys = 30,
                                    .rightKeys = 25,
                                    .droppedLetters = 2};
    ASSERT_TRUE(store.add(typed));
    EXPECT_EQ(store.exercises().front().record.keys, typed.keys);
    sql::Database check;
    check.open(file.string(), sql::Database::Mode::ReadOnly);
    EXPECT_EQ(check.integer("PRAGMA user_version", -1), kSchemaVersion);
    // Only the migrated exercise lacks the fifth-schema counts; the new one has them.
    EXPECT_EQ(check.integer("SELECT COUNT(*) FROM exercise WHERE left_keys IS NULL", -1), 1);
    // Only the new exercise holds dropped letters: 2.
    EXPECT_EQ(check.integer("SELECT SUM(dropped_letters) FROM exercise", -1), 2);
}

TEST(HistoryStoreTest, KeyFiguresOfSeveralExercisesAddUpAndHostileRowsAreHeldInBounds) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    {
        HistoryStore store(file);
        ExerciseRecord a = characters(kNoon20241105, u"五笔");
        a.keyFigures = {{'A', 10, 1, 9, 2700}, {'G', 4, 0, 4, 800}};
        ExerciseRecord b = characters(kNoon20241105 + kDay, u"五笔");
        b.keyFigures = {{'A', 10, 3, 10, 3300}, {' ', 5, 0, 5, 500}};
        ASSERT_TRUE(store.add(a));
        ASSERT_TRUE(store.add(b));
    }
    {
        // Rows no Kelvo writes: keys no keyboard has, errors beyond the presses.
        sql::Database edit;
        ASSERT_EQ(edit.open(file.string(), sql::Database::Mode::ReadWrite), 0);
        // Key codes 0 and 99999 belong to no keyboard, and key 66 has 9 errors in 2 presses, 7
        // timed of 2, and a negative interval.
        ASSERT_TRUE(edit.run("INSERT INTO key_figures VALUES(1, 0, 5, 5, 5, 5);"
                             "INSERT INTO key_figures VALUES(1, 99999, 5, 5, 5, 5);"
                             "INSERT INTO key_figures VALUES(1, 66, 2, 9, 7, -40);"));
    }
    HistoryStore store(file);
    std::vector<std::int64_t> ids;
    for (const StoredExercise& e : store.exercises())
        ids.push_back(e.id);
    const std::vector<results::KeyFigure> all = store.keyFiguresOf(ids);
    // Sorted by key. A sums to 10 + 10 presses, 1 + 3 errors, 9 + 10 timed, 2700 + 3300 ms. Key 66
    // ('B') is held to 2 errors and 2 timed, with its interval at 0. Keys 0 and 99999 are dropped.
    const std::vector<results::KeyFigure> expected = {
        {' ', 5, 0, 5, 500}, {'A', 20, 4, 19, 6000}, {'B', 2, 2, 2, 0}, {'G', 4, 0, 4, 800}};
    EXPECT_EQ(all, expected);
    // 4 errors in 20 presses.
    EXPECT_DOUBLE_EQ(all[1].errorRate(), 0.2);
    // The mean is over the 19 timed presses, not all 20.
    EXPECT_NEAR(*all[1].meanMillis(), 6000.0 / 19, 1e-9);
}

// A damaged file may hold any number of mistakes for one exercise: a read takes a bounded
// number of them.
TEST(HistoryStoreTest, AnExercisesMistakesAreReadToABound) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    std::int64_t id = 0;
    {
        HistoryStore store(file);
        ASSERT_TRUE(store.add(characters(kNoon20241105, u"五笔")));
        id = store.exercises().at(0).id;
    }
    {
        sql::Database edit;
        ASSERT_EQ(edit.open(file.string(), sql::Database::Mode::ReadWrite), 0);
        // A recursive CTE adds kMostMistakesRead + 10 mistakes, named x1, x2 and so on, to the one
        // exercise.
        ASSERT_TRUE(edit.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < " +
                             std::to_string(kMostMistakesRead + 10) +
                             ") INSERT INTO mistake SELECT " + std::to_string(id) +
                             ", 'x' || i, '', 1 FROM n;"));
    }
    HistoryStore store(file);
    // Exactly the bound is read, not all rows.
    EXPECT_EQ(store.mistakesOf(id).size(), static_cast<std::size_t>(kMostMistakesRead));
}

// Counts at the integer limits, as a copied file may hold them: every exercise is still
// read, and no figure is negative or beyond what sums can hold.
TEST(HistoryStoreTest, CountsAtTheIntegerLimitsAreReadWholeAndHeldInBounds) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    {
        HistoryStore store(file);
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(store.add(characters(kNoon20241105 + i * kDay, u"全拼")));
        // Closed first so that the raw edits below are made with no store connection open.
        store.close();
        sql::Database edit;
        ASSERT_EQ(edit.open(file.string(), sql::Database::Mode::ReadWrite), 0);
        // The edits hold huge mistake counts, counts at INT32_MAX, the lowest and highest 64-bit
        // values, negative seen counts and totals past any real sum.
        ASSERT_TRUE(edit.run(
            "INSERT INTO mistake VALUES(3, '的', 'de', 4611686018427387904);"
            "INSERT INTO mistake VALUES(3, '了', 'le', 4611686018427387904);"
            "UPDATE exercise SET correct = 2147483647, wrong = 2147483647,"
            " seconds = -9223372036854775808 WHERE id = 5;"
            "UPDATE item_stats SET seen = -5, missed = 9223372036854775807 WHERE item = '的';"
            "UPDATE exercise SET missed_items = 9223372036854775807 WHERE id = 6;"
            "UPDATE exercise SET missed_items = -9223372036854775808 WHERE id = 7;"
            "INSERT INTO key_totals VALUES('全拼', 0, 65, 9223372036854775807, -1,"
            " 9223372036854775807, 9223372036854775807);"
            "INSERT INTO key_totals VALUES('全拼', 0, 66, 5, 9223372036854775807, -5, 5);"
            "INSERT INTO advice_totals VALUES('全拼', 0, '的', 'rqyy', 9223372036854775807,"
            " 'r_', 'r', '一级简码', 9223372036854775807);"))
            << edit.errorText();
    }
    HistoryStore store(file);
    const std::vector<StoredExercise> all = store.exercises();
    // Reading these rows must not fail.
    EXPECT_EQ(store.readProblem(), StoreProblem::None);
    ASSERT_EQ(all.size(), 10u);
    for (const StoredExercise& e : all) {
        // Each exercise is read, with every figure clamped: none negative.
        EXPECT_GE(e.missedItems, 0);
        EXPECT_GE(e.record.typed(), 0);
        EXPECT_GE(e.record.seconds, 0);
    }
    const std::vector<results::KeyFigure> keys = store.keyFiguresOfAll(u"全拼", 0);
    ASSERT_EQ(keys.size(), 2u);
    for (const results::KeyFigure& k : keys) {
        // Presses are held to at most 2^41, errors and timed presses to the range 0..presses.
        EXPECT_LE(k.presses, std::int64_t{1} << 41);
        EXPECT_LE(k.errors, k.presses);
        EXPECT_GE(k.errors, 0);
        EXPECT_LE(k.timedPresses, k.presses);
        EXPECT_GE(k.timedPresses, 0);
    }
    const std::vector<results::Advice> advice = store.adviceOfAll(u"全拼", 0);
    ASSERT_EQ(advice.size(), 1u);
    // Huge advice totals still read as positive times and a positive saving, not wrapped around.
    EXPECT_GT(advice[0].times, 0);
    EXPECT_GT(advice[0].saved(), 0);
    for (const ItemStats& s : store.missedItems(u"全拼", 0)) {
        SCOPED_TRACE(text::toUtf8(s.item));
        EXPECT_GE(s.seen, 0);
        // Misses are held between 1 and 2^50.
        EXPECT_GT(s.missed, 0);
        EXPECT_LT(s.missed, std::int64_t{1} << 50);
    }
}

TEST(HistoryStoreTest, FilesItCannotUseLeaveTheHistoryInMemoryAndUntouched) {
    testing::TestFolder home;
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare;
        StoreProblem problem;
    };
    // A file of 4096 'x' bytes is no SQLite database.
    const Case cases[] = {
        {"not a database", [](const auto& f) { std::ofstream(f) << std::string(4096, 'x'); },
         StoreProblem::Damaged},
        {"a newer schema",
         [](const auto& f) {
             sql::Database db;
             db.open(f.string(), sql::Database::Mode::ReadWriteCreate);
             db.run("CREATE TABLE future(x); PRAGMA user_version=99;");
         },
         StoreProblem::Newer},
        {"a folder", [](const auto& f) { std::filesystem::create_directories(f); },
         StoreProblem::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = home / c.name / "history.sqlite";
        std::filesystem::create_directories(file.parent_path());
        c.prepare(file);
        // Only a regular file's bytes are compared afterwards; the folder case has none.
        const std::string before =
            std::filesystem::is_regular_file(file) ? fileBytes(file) : std::string();
        HistoryStore store(file);
        EXPECT_EQ(store.problem(), c.problem);
        EXPECT_TRUE(store.inMemory());
        // Adding still works, with the records kept in memory.
        EXPECT_TRUE(store.add(characters(kNoon20241105)));
        EXPECT_EQ(store.exercises().size(), 1u);
        EXPECT_EQ(store.missedItems(u"", 0).size(), 2u);
        if (!before.empty()) {
            EXPECT_TRUE(fileBytes(file) == before) << "the file was changed";
        }
    }
}

// Files that cannot be brought up to date: left exactly as they were (not even switched to
// WAL), the reason says which step failed, and this run's records are kept in memory.
TEST(HistoryStoreTest, AMigrationThatCannotRunLeavesTheFileAndSaysWhich) {
    testing::TestFolder home;
    struct Case {
        const char* name;
        std::function<void(sql::Database&)> prepare;
        StoreProblem problem;
        const char* detail; // how it starts
    };
    // What a file of the fourth schema had: none of the sums of the sixth, nor the counts of
    // the fifth.
    const auto dropV5Columns = [](sql::Database& db) {
        ASSERT_TRUE(db.run("DROP TABLE key_totals; DROP TABLE advice_totals;"
                           "ALTER TABLE exercise DROP COLUMN missed_items;"));
        for (const results::CountColumn& c : results::kCountColumns) {
            if (c.sinceVersion == 5) {
                ASSERT_TRUE(db.run("ALTER TABLE exercise DROP COLUMN " + std::string(c.name)));
            }
        }
    };
    const Case cases[] = {
        {"first schema with a NULL count",
         [](sql::Database& db) {
             // mistake here allows NULL, so a NULL count makes the copy into the second schema's
             // NOT NULL columns fail.
             ASSERT_TRUE(db.run(
                 "CREATE TABLE exercise(id INTEGER PRIMARY KEY, started_at INTEGER NOT NULL,"
                 " seconds INTEGER NOT NULL, ime TEXT NOT NULL, kind INTEGER NOT NULL,"
                 " test INTEGER NOT NULL, topic TEXT NOT NULL, correct INTEGER NOT NULL,"
                 " wrong INTEGER NOT NULL);"
                 "CREATE TABLE mistake(exercise_id INTEGER, item TEXT, code TEXT, count INTEGER);"
                 "INSERT INTO exercise VALUES(1, 1730000000, 60, '全拼', 3, 0, 'a.txt', 50, 4);"
                 "INSERT INTO mistake VALUES(1, '的', 'de', NULL);"
                 "PRAGMA user_version=1;"));
         },
         StoreProblem::CannotMigrate, "第 1 版升到第 2 版：NOT NULL constraint failed"},
        {"second schema with an advice table already",
         [](sql::Database& db) {
             ASSERT_TRUE(db.run(kFirstSchema));
             ASSERT_TRUE(db.run(kSecondSchemaStep));
             ASSERT_TRUE(db.run("CREATE TABLE advice(x);"));
         },
         StoreProblem::CannotMigrate, "第 2 版升到第 3 版：table advice already exists"},
        {"a negative version",
         [](sql::Database& db) {
             ASSERT_TRUE(db.run(kFirstSchema));
             // A version below 1 cannot be migrated from.
             ASSERT_TRUE(db.run("PRAGMA user_version=-1;"));
         },
         StoreProblem::CannotMigrate, "版本号 -1"},
        {"fourth schema without the key counts",
         [&](sql::Database& db) {
             dropV5Columns(db);
             // Drops `keys`, which the fourth schema must have, so the store reports the missing
             // column by name.
             ASSERT_TRUE(db.run("ALTER TABLE exercise DROP COLUMN keys; PRAGMA user_version=4;"));
         },
         StoreProblem::MissingColumns, "exercise.keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = home / c.name / "history.sqlite";
        {
            std::filesystem::create_directories(file.parent_path());
            // The fourth-schema case starts from a file made by the store itself. Switching its
            // journal back to DELETE leaves no write-ahead log, so the check below can tell
            // whether the store switched to WAL.
            if (std::string(c.name).starts_with("fourth")) {
                HistoryStore made(file);
                ASSERT_TRUE(made.add(characters(kNoon20241105)));
                made.close();
                sql::Database db;
                ASSERT_EQ(db.open(file.string(), sql::Database::Mode::ReadWrite), 0);
                ASSERT_TRUE(db.run("PRAGMA journal_mode=DELETE"));
                c.prepare(db);
            } else {
                sql::Database db;
                ASSERT_EQ(db.open(file.string(), sql::Database::Mode::ReadWriteCreate), 0);
                c.prepare(db);
            }
        }
        const std::string before = fileBytes(file);
        HistoryStore store(file);
        EXPECT_EQ(store.problem(), c.problem);
        // rfind(prefix, 0) == 0 checks that detail starts with the expected text, which holds the
        // failed step or the missing column.
        EXPECT_EQ(store.detail().rfind(c.detail, 0), 0u) << store.detail();
        EXPECT_TRUE(store.inMemory());
        // The message promises this run's records in memory.
        EXPECT_TRUE(store.add(characters(kNoon20241105 + kDay)));
        EXPECT_EQ(store.exercises().size(), 1u);
        EXPECT_TRUE(fileBytes(file) == before) << "the file was changed";
        // The store must not have switched the file to WAL, which would leave a -wal file beside
        // it.
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }
}

// A copied history with a trigger that would take minutes at each record, a view, or
// a table missing: not used (the file as it was), practice goes on in memory at once,
// and the reason names what is wrong.
TEST(HistoryStoreTest, ObjectsKelvoDidNotMakeOrMissingTablesAreRefusedByName) {
    testing::TestFolder home;
    struct Case {
        const char* name;
        const char* sql;
        StoreProblem problem;
        const char* detail;
    };
    const Case cases[] = {
        {"slow trigger",
         "CREATE TRIGGER slow AFTER INSERT ON exercise BEGIN SELECT count(*) FROM (WITH RECURSIVE "
         "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000000) SELECT x FROM c); "
         "END;",
         StoreProblem::ForeignObjects, "触发器 slow"},
        {"view", "CREATE VIEW v AS SELECT * FROM exercise;", StoreProblem::ForeignObjects,
         "视图 v"},
        // Known by kind and definition, not by name alone.
        {"trigger named like an index",
         "DROP INDEX exercise_started; CREATE TRIGGER exercise_started AFTER INSERT ON exercise "
         "BEGIN DELETE FROM exercise WHERE id = new.id; END;",
         StoreProblem::ForeignObjects, "触发器 exercise_started"},
        {"index of another definition",
         "DROP INDEX mistake_exercise; CREATE INDEX mistake_exercise ON mistake(item);",
         StoreProblem::ForeignObjects, "索引 mistake_exercise"},
        {"missing table", "DROP TABLE item_stats;", StoreProblem::MissingTables, "item_stats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = home / c.name / "history.sqlite";
        {
            // A file made by the store itself, closed before the raw connection adds the foreign
            // object or drops the table.
            HistoryStore made(file);
            ASSERT_TRUE(made.add(characters(kNoon20241105)));
            made.close();
            sql::Database db;
            db.open(file.string(), sql::Database::Mode::ReadWrite);
            ASSERT_TRUE(db.run(c.sql)) << db.errorText();
        }
        const std::string before = fileBytes(file);
        HistoryStore store(file);
        EXPECT_EQ(store.problem(), c.problem);
        // The detail names the object with its kind (trigger, view or index), which is how an
        // object of another kind under a known name is caught.
        EXPECT_EQ(store.detail(), c.detail);
        EXPECT_TRUE(store.inMemory());
        EXPECT_TRUE(store.add(characters(kNoon20241105 + 60)));
        // What the file held comes along where it could be read, without the trigger.
        EXPECT_EQ(store.exercises().size(), c.problem == StoreProblem::ForeignObjects ? 2u : 1u);
        EXPECT_TRUE(fileBytes(file) == before) << "the file was changed";
    }
}

// No statement runs past its deadline, whatever the file holds.
TEST(HistoryStoreTest, AStatementStopsAtItsDeadline) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    {
        // The store creates the schema; the raw connection then adds 20000 exercises.
        HistoryStore store(file);
        sql::Database db;
        db.open(file.string(), sql::Database::Mode::ReadWrite);
        ASSERT_TRUE(db.run(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20000)"
            " INSERT INTO exercise(started_at, seconds, ime, kind, test, topic, correct, wrong)"
            " SELECT x, 60, '全拼', 1, 0, 't', 10, 1 FROM c"));
    }
    // With the default deadline, every row is read.
    EXPECT_EQ(HistoryStore(file).exercises().size(), 20000u);
    // A read cut short gives nothing and says why: no part taken for the whole.
    HistoryStore hurried(file, HistoryStore::kDefaultWait, std::chrono::milliseconds(0));
    EXPECT_TRUE(hurried.exercises().empty());
    EXPECT_EQ(hurried.readProblem(), StoreProblem::TooSlow);
}

// After an ordinary close the file alone holds every record: a learner who backs it up
// loses nothing in the write-ahead log.
TEST(HistoryStoreTest, AfterCloseTheFileAloneHoldsEveryRecord) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    HistoryStore store(file);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(store.add(characters(kNoon20241105 + i)));
    // Closing must move everything out of the write-ahead log: the -wal file is either gone or
    // empty.
    store.close();
    EXPECT_FALSE(std::filesystem::exists(home / "history.sqlite-wal") &&
                 std::filesystem::file_size(home / "history.sqlite-wal") > 0);
    std::filesystem::create_directories(home / "copy");
    // A copy of the main file alone, as a backup would be, must hold all 5 exercises.
    std::filesystem::copy_file(file, home / "copy" / "history.sqlite");
    sql::Database copy;
    ASSERT_EQ(copy.open((home / "copy" / "history.sqlite").string(), sql::Database::Mode::ReadOnly),
              0);
    EXPECT_EQ(copy.integer("SELECT count(*) FROM exercise", -1), 5);
}

TEST(HistoryStoreTest, ALockedFileKeepsTheRecordInMemoryWithWhatWasThere) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    // A 50 ms wait for the lock keeps the locked cases short.
    HistoryStore store(file, 50ms);
    ASSERT_TRUE(store.add(characters(kNoon20241105)));

    sql::Database other; // another program holds the write lock
    ASSERT_EQ(other.open(file.string(), sql::Database::Mode::ReadWrite), 0);
    // BEGIN EXCLUSIVE holds the write lock until the ROLLBACK below.
    ASSERT_TRUE(other.run("BEGIN EXCLUSIVE"));
    // add still reports success: the record is kept in memory, next to the one read from the file.
    EXPECT_TRUE(store.add(characters(kNoon20241105 + 60)));
    EXPECT_EQ(store.problem(), StoreProblem::Locked);
    EXPECT_TRUE(store.inMemory());
    EXPECT_EQ(store.exercises().size(), 2u); // the file's record came along

    // Opened while locked: what the file holds is read, and new records stay in memory.
    HistoryStore second(file, 50ms);
    EXPECT_EQ(second.problem(), StoreProblem::Locked);
    EXPECT_EQ(second.exercises().size(), 1u);
    EXPECT_TRUE(second.add(characters(kNoon20241105 + 120)));
    other.run("ROLLBACK");
    // After the lock is released, the file still holds only the first exercise; neither in-memory
    // record was written later.
    EXPECT_EQ(HistoryStore(file).exercises().size(), 1u);
}

// Runs `body` in a child process as an unprivileged user (root writes any file, so a
// read-only file is only read-only to others); its exit status is the result.
int asUnprivilegedChild(const std::function<int()>& body) {
    // The child runs the body and leaves through _exit, which skips the atexit handlers and stdio
    // flushing it shares with the test process.
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            // The group is changed before the user, since once the user is no longer root setgid
            // is refused. 90 marks a failed switch.
            if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(90);
        }
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 99 when the child ended by a signal or did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(HistoryStoreTest, AReadOnlyFileIsReadAndNotWritten) {
    testing::TestFolder home;
    // Characters such as '?', '%' and '#' in the folder name must not be read as parts of a URI.
    const auto folder = home / "只读 a?b%2F#c"; // nothing in the name may act as a URI part
    const auto file = folder / "history.sqlite";
    {
        HistoryStore store(file);
        ASSERT_TRUE(store.add(characters(kNoon20241105)));
    }
    // Removes the store's -wal and -shm files so that only the main file is left to be opened
    // read-only.
    std::filesystem::remove(folder / "history.sqlite-wal");
    std::filesystem::remove(folder / "history.sqlite-shm");
    const std::string before = fileBytes(file);
    // home stays searchable for the unprivileged user, the folder loses write access so no new
    // file can be made in it, and the file is read-only.
    chmod(home.path().c_str(), 0755);
    chmod(folder.c_str(), 0555);
    chmod(file.c_str(), 0444);
    const int result = asUnprivilegedChild([&] {
        HistoryStore store(file, 50ms);
        // Each failed check exits with its own status, 1 to 3, so the result shows which one
        // failed.
        if (store.problem() != StoreProblem::ReadOnly || !store.inMemory()) return 1;
        if (store.exercises().size() != 1) return 2; // what it held is shown
        if (!store.add(characters(kNoon20241105 + 60)) || store.exercises().size() != 2) return 3;
        return 0;
    });
    // Makes the folder writable again, so the files in it can be removed afterwards.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(fileBytes(file) == before) << "the file was changed";
}

TEST(HistoryStoreTest, TwoProcessesWriteTheSameFile) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    // The file is made before the forks, so neither child has to create it.
    HistoryStore(file).add(characters(kNoon20241105)); // made before the two start
    constexpr int kEach = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        if (children[c] == 0) {
            HistoryStore store(file);
            // A child exits 1 if an add fails or its store falls back to memory; both children
            // must write to the file throughout.
            for (int i = 0; i < kEach; ++i)
                if (!store.add(characters(kNoon20241105 + 1 + i, c ? u"全拼" : u"五笔")) ||
                    store.inMemory())
                    _exit(1);
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    HistoryStore store(file);
    EXPECT_EQ(store.exercises().size(), 1u + 2 * kEach);
    // 工 is missed twice in each 全拼 exercise: 40 × 2 = 80.
    EXPECT_EQ(store.missedItems(u"全拼", 0).at(0).missed, 2 * kEach);
}

// Sets TZ to UTC so that local days and times come out the same on any machine, and puts the
// previous TZ back, or unsets it, after each test.
class UtcTime : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "UTC", 1);
        // tzset makes the C library read the new TZ.
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved_;
};

// A day's figures are its exercises taken together: a short exercise weighs less
// than a long one.
TEST_F(UtcTime, EachDayShowsItsExercisesTakenTogetherPerInputMethod) {
    auto exercise = [](std::int64_t at, std::u16string ime, int kind, int seconds, int correct,
                       int wrong) {
        StoredExercise e;
        e.record.startedAt = at;
        e.record.ime = std::move(ime);
        e.record.kind = kind;
        e.record.seconds = seconds;
        e.record.correct = correct;
        e.record.wrong = wrong;
        return e;
    };
    // The local day number of kNoon20241105; the next day is day + 1.
    const std::int64_t day = localDay(kNoon20241105);
    const std::vector<StoredExercise> all = {
        exercise(kNoon20241105 + kDay, u"五笔", 1, 60, 50, 0),
        exercise(kNoon20241105 + 600, u"五笔", 1, 60, 40, 10), // 50 a minute, 80 %
        exercise(kNoon20241105, u"五笔", 1, 30, 10, 0),        // 20 a minute, 100 %
        exercise(kNoon20241105, u"全拼", 3, 60, 30, 0),
    };
    // Every kind from day 0 on; the second field is the first day taken.
    const std::vector<Series> series = dailyFigures(all, {kAnyKind, 0});
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].ime, u"五笔"); // in name order (UTF-16 order)
    ASSERT_EQ(series[0].days.size(), 2u);
    EXPECT_EQ(series[0].days[0].day, day);
    EXPECT_EQ(series[0].days[0].exercises, 2);
    // 60 characters in 90 seconds, 50 of them right: not the mean of 50 and 20 a minute.
    using results::Figure;
    // 60 characters in 90 seconds is 40 a minute. 50 right is 33.3 a minute, and 50 of 60 is 83.3
    // %.
    EXPECT_DOUBLE_EQ(*figureOf(series[0].days[0], Figure::Speed), 40);
    EXPECT_NEAR(*figureOf(series[0].days[0], Figure::EffectiveSpeed), 33.3, 0.1);
    EXPECT_NEAR(*figureOf(series[0].days[0], Figure::CorrectRatio), 83.3, 0.1);
    EXPECT_EQ(series[0].days[1].day, day + 1);

    // Kind 3 holds only the 全拼 exercise.
    EXPECT_EQ(dailyFigures(all, {3, 0}).size(), 1u);
    const std::vector<Series> recent = dailyFigures(all, {kAnyKind, day + 1});
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].days.size(), 1u);
    EXPECT_EQ(localDateTime(kNoon20241105 + 65), u"2024-11-05 12:01:05");

    // The issue's day: 45 characters in 180 seconds over a 17-second and two longer ones.
    const std::vector<StoredExercise> uneven = {exercise(kNoon20241105, u"全拼", 1, 17, 10, 0),
                                                exercise(kNoon20241105, u"全拼", 1, 60, 15, 0),
                                                exercise(kNoon20241105, u"全拼", 1, 103, 20, 0)};
    // 45 characters in 180 seconds: 15 a minute.
    EXPECT_DOUBLE_EQ(*figureOf(dailyFigures(uneven, {}).at(0).days.at(0), Figure::Speed), 15.0);
}

// A day's 击键 and 码长 take together the exercises whose keys were seen; its 理论码长 is
// weighted by characters; a day with no keys seen has none.
TEST_F(UtcTime, EachDaysTypingFiguresTakeTogetherTheExercisesWhoseKeysWereSeen) {
    auto exercise = [](std::int64_t at, int correct, std::optional<results::KeyCounts> keys,
                       std::optional<double> ideal) {
        StoredExercise e;
        e.record.startedAt = at;
        e.record.ime = u"五笔";
        e.record.kind = 3;
        e.record.seconds = 60;
        e.record.correct = correct;
        e.record.keys = keys;
        e.record.idealCodeLength = ideal;
        return e;
    };
    const std::vector<StoredExercise> all = {
        exercise(kNoon20241105, 40, results::KeyCounts{.keys = 100, .typingMillis = 20000}, 2.0),
        exercise(kNoon20241105 + 60, 60, results::KeyCounts{.keys = 140, .typingMillis = 60000},
                 2.5),
        exercise(kNoon20241105 + 120, 50, std::nullopt, 3.0), // kept before 理论码长 needed keys
        exercise(kNoon20241105 + kDay, 30, std::nullopt, std::nullopt),
    };
    const std::vector<Series> series = dailyFigures(all, {});
    ASSERT_EQ(series.size(), 1u);
    ASSERT_EQ(series[0].days.size(), 2u);
    using results::Figure;
    const DayPoint& first = series[0].days[0];
    // Only the two exercises with keys count: 100 + 140 keys in 20 + 60 seconds.
    EXPECT_DOUBLE_EQ(*figureOf(first, Figure::KeysPerSecond), 240.0 / 80); // 240 keys in 80 s
    // The characters of the exercises with keys seen: 40 + 60.
    EXPECT_DOUBLE_EQ(*figureOf(first, Figure::CodeLength), 240.0 / 100);   // for 100 characters
    // Weighted over every exercise that has the figure, with or without keys: (80 + 150 + 150) /
    // 150.
    EXPECT_DOUBLE_EQ(*figureOf(first, Figure::IdealCodeLength),
                     (2.0 * 40 + 2.5 * 60 + 3.0 * 50) / 150);
    // The second day's exercise has no keys and no ideal length, so each figure is empty.
    EXPECT_FALSE(figureOf(series[0].days[1], Figure::KeysPerSecond));
    EXPECT_FALSE(figureOf(series[0].days[1], Figure::CodeLength));
    EXPECT_FALSE(figureOf(series[0].days[1], Figure::IdealCodeLength));
}

TEST(RatioAxisTest, FitsTheDataWithARoundFloor) {
    auto days = [](std::initializer_list<double> ratios) {
        Series s{u"全拼", {}};
        // A day whose right characters are r in a hundred.
        for (double r : ratios) {
            DayPoint p;
            p.exercises = 1;
            // r percent right is r × 10 right out of 1000.
            p.inputs.correct = static_cast<std::int64_t>(r * 10);
            p.inputs.wrong = 1000 - p.inputs.correct;
            p.inputs.seconds = 60;
            s.days.push_back(p);
        }
        return std::vector<Series>{s};
    };
    struct Case {
        std::vector<Series> series;
        double low;
    };
    // The floor for each case: 80 for the lowest 85, 90 for 97 or 100, 30 for 41.5, 0 for 3, and
    // 90 with no data.
    const Case cases[] = {
        {days({85, 92, 100}), 80}, {days({97, 100}), 90}, {days({100}), 90},
        {days({41.5}), 30},        {days({3}), 0},        {{}, 90},
    };
    for (const Case& c : cases) {
        const AxisRange axis = ratioAxis(c.series);
        EXPECT_DOUBLE_EQ(axis.low, c.low);
        EXPECT_DOUBLE_EQ(axis.high, 100);
        // Every point must lie at or above the floor, and high is 100 in each case.
        for (const Series& s : c.series)
            for (const DayPoint& p : s.days)
                EXPECT_GE(*figureOf(p, results::Figure::CorrectRatio), axis.low);
    }
}

TEST(WeakPracticeTest, DrawsSingleCharactersByTheirErrorRate) {
    const std::vector<ItemStats> missed = {
        {u"", u"工", u"a", 10, 5},     // 0.5
        {u"", u"经济", u"xcia", 2, 2}, // a phrase: not in a character practice
        {u"", u"的", u"r", 100, 10},   // 0.1
        {u"", u"了", u"b", 10, 4},     // 0.4
    };
    std::mt19937_64 random(20241105);
    constexpr int kDraws = 20000;
    // 的, 了 and 工 weigh 0.1, 0.4 and 0.5 by error rate, which sum to 1, so each weight is also the
    // expected share.
    const std::u16string list = weakPractice(missed, kDraws, random);
    // Single characters, two spaces apart, give 3 × 20000 − 2 units.
    ASSERT_EQ(list.size(), kDraws * 3u - 2);
    std::map<char16_t, int> counts;
    for (std::size_t i = 0; i < list.size(); i += 3) {
        if (i + 1 < list.size()) {
            EXPECT_EQ(list.substr(i + 1, 2), u"  ");
        }
        ++counts[list[i]];
    }
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[u'工'] / double(kDraws), 0.5, 0.015);
    EXPECT_NEAR(counts[u'了'] / double(kDraws), 0.4, 0.015);
    EXPECT_NEAR(counts[u'的'] / double(kDraws), 0.1, 0.015);

    // Phrases alone give an empty list.
    EXPECT_EQ(weakPractice({{u"", u"经济", u"xcia", 2, 2}}, 10, random), u"");
    EXPECT_EQ(weakPractice({}, 10, random), u"");
}

// Characters and phrases together (的 is never left out for phrases that save more),
// each item once, drawn by all the keys it would save.
TEST(ShortWayPracticeTest, DrawsEveryItemThatSavesKeysByTheKeysSaved) {
    const std::vector<results::Advice> advice = {
        {u"的", u"rqyy", 4, u"r_", u"r", u"一级简码", 3},        // saves 6
        {u"的", u"rqy_", 4, u"r_", u"r", u"一级简码", 1},        // the same item another way: 2
        {u"工", u"aaaa", 4, u"a_", u"a", u"一级简码", 1},        // 2
        {u"我们", u"trnt+wu_", 7, u"trwu", u"trwu", u"词组", 1}, // 3
        {u"中", u"k_", 2, u"k_", u"k", u"一级简码", 4},          // saves nothing
    };
    // true as soon as one advice saves keys. 中 alone saves none.
    EXPECT_TRUE(hasShortWays(advice));
    EXPECT_FALSE(hasShortWays({advice[4]}));
    EXPECT_FALSE(hasShortWays({}));

    std::mt19937_64 random(7);
    constexpr int kDraws = 20000;
    const std::u16string list = shortWayPractice(advice, kDraws, random);
    std::map<std::u16string, int> drawn;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(u"  ", start), list.size());
        ++drawn[list.substr(start, end - start)];
        start = end + 2;
    }
    EXPECT_EQ(drawn.size(), 3u); // 中 saves nothing
    // 的 saves 6 + 2 = 8 of the 13 keys saved in all (8 + 2 + 3).
    EXPECT_NEAR(drawn[u"的"] / double(kDraws), 8.0 / 13, 0.015);
    EXPECT_NEAR(drawn[u"我们"] / double(kDraws), 3.0 / 13, 0.015);
    // Advice that saves nothing gives an empty list.
    EXPECT_EQ(shortWayPractice({advice[4]}, 5, random), u"");
}

TEST(WeakKeyPracticeTest, ItemsOfTheWeakKeysAreDrawnAsOftenAsTheirWeightsSay) {
    // G is slow and often wrong, the others do alike.
    const std::vector<results::KeyFigure> figures = {{'A', 40, 0, 40, 8000},
                                                     {'F', 40, 0, 40, 8000},
                                                     {'G', 40, 12, 40, 24000},
                                                     {'H', 40, 0, 40, 8000}};
    const std::vector<CodedItem> items = {
        {u"王", u"gggg"}, {u"工", u"aaaa"}, {u"地", u"fbn"}, {u"目", u"hhhh"}, {u"无", u""}};
    // One weight per item, 5 items.
    const std::vector<double> weights = weakKeyWeights(items, figures);
    ASSERT_EQ(weights.size(), items.size());
    // A is a key like the others, so 工's weight is 1.
    EXPECT_DOUBLE_EQ(weights[1], 1.0); // A: as the others
    // G, slower and wrong in 12 of 40 presses, weighs more than 8.
    EXPECT_GT(weights[0], 8.0);        // G: heaviest by far
    EXPECT_DOUBLE_EQ(weights[2], 1.0); // F, and B and N with no figures: weight 1
    EXPECT_DOUBLE_EQ(weights[4], 1.0); // no key to go by

    std::mt19937_64 random(11);
    constexpr int kDraws = 20000;
    const std::u16string list = weakKeyPractice(items, figures, kDraws, random);
    // Each drawn item is a single character, so each takes 3 units of the list.
    ASSERT_EQ(list.size(), kDraws * 3u - 2) << "single characters, two spaces apart";
    std::map<char16_t, int> drawn;
    for (std::size_t i = 0; i < list.size(); i += 3)
        ++drawn[list[i]];
    double total = 0;
    for (double w : weights)
        total += w;
    EXPECT_NEAR(drawn[u'王'] / double(kDraws), weights[0] / total, 0.015);
    EXPECT_NEAR(drawn[u'工'] / double(kDraws), weights[1] / total, 0.015);
    // With no key figures, or with no items, the list is empty.
    EXPECT_EQ(weakKeyPractice(items, {}, 5, random), u"") << "no figures, no practice";
    EXPECT_EQ(weakKeyPractice({}, figures, 5, random), u"");
}

TEST(ChartSummaryTest, EachMethodsDaysLatestAndHighestInWords) {
    // 2024-12-12 and 12-13 as days since 1970.
    constexpr std::int64_t kDec12 = 20069, kDec13 = 20070;
    using results::Figure;
    // 12/12: 806 characters in 1200 s (40.3 a minute), 550 keys in 100 s; 12/13: 352 in
    // 600 s (35.2), its keys unseen.
    DayPoint a{kDec12, 1,
               results::exerciseInputs(
                   801, 5, 1200, results::KeyCounts{.keys = 550, .typingMillis = 100000}, 2.1)};
    // The second day's keys are unseen, so it has no 击键 value.
    DayPoint b{kDec13, 1, results::exerciseInputs(350, 2, 600, std::nullopt, std::nullopt)};
    const std::vector<Series> series = {{u"五笔字型86版", {a, b}}, {u"全拼", {b}}};
    // Days, the latest day's speed, and the highest speed, for each method in the order given.
    EXPECT_EQ(chartSummary(series, Figure::Speed, u"无"),
              u"五笔字型86版：2 天，最近 12/13 35.2 字/分钟，最高 40.3；"
              u"全拼：1 天，最近 12/13 35.2 字/分钟，最高 35.2");
    // 击键, with its own unit and places: the day without keys is no point; 全拼 has none at
    // all and is left out.
    EXPECT_EQ(chartSummary(series, Figure::KeysPerSecond, u"无"),
              u"五笔字型86版：1 天，最近 12/12 5.50 键/秒，最高 5.50");
    // With no series, the given title is returned unchanged.
    EXPECT_EQ(chartSummary({}, Figure::Speed, u"这段时间里没有练习记录"),
              u"这段时间里没有练习记录");
}

// A chart with nothing to draw says why: no exercise in the period, or none whose keys were
// seen (all typed through the desktop's method).
TEST(ChartSummaryTest, AnEmptyChartSaysWhyItIsEmpty) {
    using results::Figure;
    const DayPoint unseenKeys{20070, 3,
                              results::exerciseInputs(350, 2, 600, std::nullopt, std::nullopt)};
    const std::vector<Series> desktopOnly = {{u"系统输入法", {unseenKeys}}};
    const std::u16string noExercise = u"这段时间里没有练习记录";
    // With no series, or a series without days, the title says no exercises.
    EXPECT_EQ(emptyChartTitle({}, Figure::KeysPerSecond), noExercise);
    EXPECT_EQ(emptyChartTitle({{u"全拼", {}}}, Figure::Speed), noExercise);
    // Charts that need keys say the keys were not seen when every exercise was typed through the
    // desktop's method.
    for (const Figure keyed : {Figure::KeysPerSecond, Figure::CodeLength})
        EXPECT_EQ(emptyChartTitle(desktopOnly, keyed),
                  u"这段时间里的练习没有记下按键：用系统输入法打字时，Kelvo 看不到按键");
}

TEST(HistoryCsvTest, QuotesFieldsThatHoldCommasQuotesOrLineBreaks) {
    struct Case {
        std::u16string text;
        std::string field;
    };
    // Commas, quotes, LF and CR are quoted, with quotes doubled. Leading =, @, - and + get an
    // apostrophe. Direction controls are removed, and U+FFFF becomes U+FFFD.
    const Case cases[] = {
        {u"文章.txt", "文章.txt"},
        {u"a,b.txt", "\"a,b.txt\""},
        {u"他说\"好\".txt", "\"他说\"\"好\"\".txt\""},
        {u"两\n行", "\"两\n行\""},
        {u"回车\r", "\"回车\r\""},
        {u"", ""},
        // Never a formula in a spreadsheet; never a name shown backwards.
        {u"=1+2", "'=1+2"},
        {u"@SUM(A1)", "'@SUM(A1)"},
        {u"-2+3,4", "\"'-2+3,4\""},
        {u"+86", "'+86"},
        {u"\u202Etxt.exe", "txt.exe"},
        {u"a\uFFFFb", "a\xEF\xBF\xBD"
                      "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvField(c.text), c.field);
}

TEST_F(UtcTime, TheHistoryCsvHasAMarkAHeaderAndARowPerExercise) {
    StoredExercise e;
    e.record = characters(kNoon20241105);
    e.record.kind = 3;
    e.record.test = true;
    e.record.topic = u"a,\"b\".txt";
    const std::string csv = csvOf(exercisesSheet({e}));
    // A UTF-8 byte-order mark comes before the header.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF时间,输入法,类型,", 0), 0u);
    // No keys seen: the typing figures are left empty.
    EXPECT_NE(csv.find("\r\n2024-11-05 12:00:00,五笔字型86版,内部测试,\"a,\"\"b\"\".txt\",60,27,3,"
                       "30.0,27.0,90.0,,,,,,,,,,\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(
        csv.find(",正确率(%),击键(键/秒),码长(键/字),理论码长(键/字),效率(%),退格,回改,键准(%),"
                 "选重,打词(%),左右手(左:右)\r\n"),
        std::string::npos)
        << csv;
    // 75 keys in 30 s for 30 characters, 6 of them in phrases; 2 corrections at 2.5 keys;
    // 40 keys of the left hand, 20 of the right.
    e.record.keys = results::KeyCounts{.keys = 75,
                                       .typingMillis = 30000,
                                       .codeBackspaces = 1,
                                       .corrections = 2,
                                       .picks = 3,
                                       .phraseCharacters = 6,
                                       .leftKeys = 40,
                                       .rightKeys = 20};
    e.record.idealCodeLength = 2.134;
    // 75 keys in 30 s give 2.50 a second. 75 keys for 30 characters give a code length of 2.50,
    // and the ideal 2.134 is shown as 2.13. 6 of 30 characters in phrases is 20 %, and 40 : 20
    // hands show as 67:33.
    EXPECT_NE(csvOf(exercisesSheet({e})).find(",90.0,2.50,2.50,2.13,85,1,2,92,3,20,67:33\r\n"),
              std::string::npos)
        << csvOf(exercisesSheet({e}));
    // The missed items in the window's order: missed, then seen.
    const std::string items = csvOf(missedItemsSheet({{u"全拼", u"工", u"gong", 8, 2}}));
    // 2 misses in 8 is an error rate of 25.0 %.
    EXPECT_EQ(
        items,
        "\xEF\xBB\xBF字词,编码,输入法,打错次数,出现次数,错误率(%)\r\n工,gong,全拼,2,8,25.0\r\n");
}

// The workbook is read by Python's own zip and XML readers, nothing of ours: every
// cell comes back, numbers as numbers.
TEST(SheetTest, TheWorkbookReadsBackWithPythonsZipAndXmlReaders) {
    // The test is skipped where python3 or its zipfile and ElementTree modules are missing.
    if (std::system("python3 -c 'import zipfile, xml.etree.ElementTree' 2>/dev/null") != 0)
        GTEST_SKIP() << "no python3 here";
    testing::TestFolder home;
    // The ':' is replaced with '_' in the workbook's sheet name.
    Sheet sheet{u"学习记录:1", {}};
    sheet.rows.push_back({textCell(u"字词"), textCell(u"a<b>&\"c\""), textCell(u"王䶮 𠀀")});
    sheet.rows.push_back({textCell(u"两\n行"), numberCell(25, 1), numberCell(1234567, 0)});
    // What XML cannot hold, and a control that would turn the name around.
    sheet.rows.push_back({textCell(u"a\uFFFF\uFFFEb"), textCell(u"\u202Etxt.exe"),
                          textCell(std::u16string(u"x") + char16_t(0xD800) + u"y")});
    home.writeBytes("t.xlsx", xlsxOf(sheet));
    const std::string script = R"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
book = ET.fromstring(z.read('xl/workbook.xml'))
print(book.find('m:sheets/m:sheet', ns).get('name'))
for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
    cells = []
    for c in row:
        t = c.find('m:is/m:t', ns)
        cells.append(repr(t.text) if t is not None else 'n' + c.find('m:v', ns).text)
    print('|'.join(cells))
)";
    home.writeBytes("read.py", script);
    const std::string out = home.path().string() + "/out.txt";
    // The script prints the sheet name, then each row with text cells as Python reprs and number
    // cells prefixed with 'n'.
    ASSERT_EQ(std::system(("python3 " + (home / "read.py").string() + " " +
                           (home / "t.xlsx").string() + " > " + out)
                              .c_str()),
              0);
    std::ifstream in(out);
    const std::string printed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(printed, "学习记录_1\n'字词'|'a<b>&\"c\"'|'王䶮 𠀀'\n'两\\n行'|n25|n1234567\n"
                       "'a\uFFFD\uFFFDb'|'txt.exe'|'x\uFFFDy'\n");
}

// An article's name that would turn the text around it is kept without the control.
TEST(HistoryStoreTest, TopicsAreKeptWithoutDirectionControls) {
    testing::TestFolder home;
    HistoryStore store(home / "history.sqlite");
    ExerciseRecord r = characters(kNoon20241105);
    // Both direction controls are removed before the topic is stored.
    r.topic = u"\u202Etxt.exe\u2066";
    ASSERT_TRUE(store.add(r));
    EXPECT_EQ(store.exercises().at(0).record.topic, u"txt.exe");
}

// A learner of a method practises what they missed with it and through the desktop's
// method: the same item's counts added, the method's own code first, both named.
TEST(HistoryStoreTest, MissedItemsOfSeveralMethodsAreTakenTogether) {
    testing::TestFolder home;
    HistoryStore store(home / "history.sqlite");
    ExerciseRecord own = characters(kNoon20241105, u"全拼");
    own.items = {{u"言", u"yan", 4, 1}, {u"雨", u"yu", 3, 0}};
    ExerciseRecord desktop = characters(kNoon20241105 + 60, u"系统输入法");
    desktop.items = {{u"言", u"", 6, 5}, {u"雨", u"yu", 4, 4}, {u"书", u"shu", 3, 3}};
    ExerciseRecord other = characters(kNoon20241105 + 120, u"五笔字型86版");
    other.items = {{u"言", u"yyyy", 9, 9}};
    ASSERT_TRUE(store.add(own));
    ASSERT_TRUE(store.add(desktop));
    ASSERT_TRUE(store.add(other));
    // A method is taken together with the desktop's method; the desktop's method alone is taken by
    // itself.
    EXPECT_EQ(practisedWith(u"全拼"), (std::vector<std::u16string>{u"全拼", u"系统输入法"}));
    EXPECT_EQ(practisedWith(u"系统输入法"), (std::vector<std::u16string>{u"系统输入法"}));
    const std::vector<ItemStats> missed = store.missedItems(practisedWith(u"全拼"), 0);
    ASSERT_EQ(missed.size(), 3u);
    // 言 is counted 4 + 6 = 10 times seen and 1 + 5 = 6 missed. 五笔's 9 misses are not counted.
    EXPECT_EQ(missed[0].item, u"言"); // 6 missed of 10, 五笔's not counted
    EXPECT_EQ(missed[0].missed, 6);
    EXPECT_EQ(missed[0].seen, 10);
    // The method's own code is given first, even where the desktop's record has a code of its own.
    EXPECT_EQ(missed[0].code, u"yan");
    EXPECT_EQ(missed[0].ime, u"全拼、系统输入法");
    EXPECT_EQ(missed[1].item, u"雨");
    EXPECT_EQ(missed[2].item, u"书");
    EXPECT_EQ(missed[2].ime, u"系统输入法");
    // Only one item is returned with 1 as the second argument.
    EXPECT_EQ(store.missedItems(practisedWith(u"全拼"), 1).size(), 1u);
}

} // namespace
} // namespace kelvo::history
