#pragma once
// The learning history in one SQLite file per user (WAL, so that two Kelvo processes
// may write it): every exercise with its mistakes, and for each input method the
// items met and missed. A file that cannot be used never stops practice: the history
// then lives in memory while the program runs, and problem() says why.

#include "ExerciseRecord.h"
#include "HistorySchema.h"
#include "Sqlite.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvo::history {

enum class StoreProblem {
    None,
    CannotOpen,     // the file or its folder cannot be made or opened (systemError() says why)
    Locked,         // another program held it longer than the wait allows
    ReadOnly,       // the file or its folder may not be written
    Damaged,        // not a database, or a damaged one
    Newer,          // written by a newer Kelvo: left as it is
    Full,           // the disk is full
    ForeignObjects, // it holds tables, views or triggers Kelvo did not make (detail() names them)
    MissingTables,  // a table of Kelvo's is missing (detail() names it)
    MissingColumns, // a table of Kelvo's lacks columns its version has (detail() names them)
    CannotMigrate,  // an older file that cannot be brought up to date (detail() says which step
                    // and why), or of a version no Kelvo writes: left as it is
    TooSlow,        // a statement ran past its deadline
};

// No statement may keep the window waiting longer than this, whatever a file holds.
constexpr std::chrono::milliseconds kStatementDeadline{2000};

struct StoredExercise {
    std::int64_t id = 0;
    ExerciseRecord record; // without its items
    std::int32_t missedItems = 0;
};

// An item of one input method over the whole history.
struct ItemStats {
    std::u16string ime;
    std::u16string item;
    std::u16string code;
    std::int64_t seen = 0;
    std::int64_t missed = 0;
    double errorRate() const { return seen > 0 ? static_cast<double>(missed) / seen : 1.0; }
};

// The methods whose misses a learner of `ime` practises: its own, and the desktop's, with
// which the same characters may have been typed.
std::vector<std::u16string> practisedWith(std::u16string_view ime);

class HistoryStore {
public:
    static constexpr std::chrono::milliseconds kDefaultWait{2000};

    // Opens the file, making it and its folder when missing.
    explicit HistoryStore(const std::filesystem::path& file,
                          std::chrono::milliseconds wait = kDefaultWait,
                          std::chrono::milliseconds deadline = kStatementDeadline);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    StoreProblem problem() const { return problem_; }
    // What the problem concerns: the objects found or missing ("trigger slow, view v").
    const std::string& detail() const { return detail_; }
    // Why the last read stopped short (a deadline, a damaged page), None when it read
    // everything. A read that stops short gives nothing, never a part taken for the whole.
    StoreProblem readProblem() const { return readProblem_; }
    // The system's errno behind CannotOpen, 0 when none was given.
    int systemError() const { return systemError_; }
    // Folds the write-ahead log back into the file and closes it, so that the file
    // alone holds every record; the store keeps working in memory afterwards.
    void close();
    bool inMemory() const { return inMemory_; }
    const std::filesystem::path& file() const { return file_; }

    // One exercise, its mistakes and its items' counts, in one transaction. When the
    // file refuses it, the history moves into memory (problem() says why) and the
    // record is kept there.
    bool add(const ExerciseRecord& record);

    // Every exercise, newest first.
    std::vector<StoredExercise> exercises();
    // The 编码建议 of the given exercises taken together, most keys saved first.
    std::vector<results::Advice> adviceOf(const std::vector<std::int64_t>& exercises);
    // Each key's figures over the given exercises taken together, in key order.
    std::vector<results::KeyFigure> keyFiguresOf(const std::vector<std::int64_t>& exercises);
    // The same two over every exercise of `ime` of `kind` (0: of every kind), read from the
    // sums kept as exercises are added: as quick on years of practice as on a day's.
    std::vector<results::Advice> adviceOfAll(std::u16string_view ime, std::int32_t kind);
    std::vector<results::KeyFigure> keyFiguresOfAll(std::u16string_view ime, std::int32_t kind);
    // Each key's figures over every exercise of `ime` filed under `topic`, in key order.
    std::vector<results::KeyFigure> keyFiguresOfTopic(std::u16string_view ime,
                                                      std::u16string_view topic);
    // The mistakes of one exercise, the first kMostMistakesRead of them.
    std::vector<ItemTally> mistakesOf(std::int64_t exercise);
    // The items of `ime` (every method when empty) typed wrong at least once, the most
    // often missed first, then by error rate; at most `limit` (all when 0).
    std::vector<ItemStats> missedItems(std::u16string_view ime, int limit);
    // The same over several methods taken together: an item's counts added, its code one of
    // those kept, its methods named ("全拼、系统输入法").
    std::vector<ItemStats> missedItems(const std::vector<std::u16string>& imes, int limit);

private:
    bool openFile(std::chrono::milliseconds wait);
    // Brings `db` up to date in one transaction; a step that fails leaves it as it was and
    // sets CannotMigrate.
    bool migrate(sql::Database& db);
    // Every object is one of Kelvo's; Kelvo's tables are all there; else problem_.
    bool onlyKelvosObjects();
    bool kelvosTablesThere(sql::Database& db);
    bool insert(const ExerciseRecord& record);
    void moveToMemory(StoreProblem why);
    void dropForeignObjects(sql::Database& db);
    StoreProblem problemOf(int sqliteCode);
    // Starts the clock of the next statements' deadline.
    void startDeadline();
    // A read starts: its deadline, and no problem yet.
    void beginRead();
    // Whether `s` read to its end; when not, readProblem() says why.
    bool readToEnd(const sql::Statement& s);
    void watch(sql::Database& db);

    std::filesystem::path file_;
    sql::Database db_;
    StoreProblem problem_ = StoreProblem::None;
    StoreProblem readProblem_ = StoreProblem::None;
    std::string detail_;
    int systemError_ = 0;
    bool inMemory_ = false;
    std::chrono::milliseconds deadline_;
    std::chrono::steady_clock::time_point due_;
};

} // namespace kelvo::history
