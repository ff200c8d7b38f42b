#pragma once
// A thin owner of an SQLite connection and its prepared statements: errors become
// return values, never exceptions, and every handle is closed with its owner.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kelvo::history::sql {

class Statement;

class Database {
public:
    Database() = default;
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Snapshot: read-only, and taken as unchanging, so that a file in WAL mode is read
    // even where its lock files cannot be made.
    enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly, Snapshot };
    // Opens the file; ":memory:" is a database in memory. The result code is
    // SQLite's (0 when it opened).
    int open(const std::string& path, Mode mode);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Runs statements that take no values; false on the first failure.
    bool run(std::string_view sql);
    Statement prepare(std::string_view sql);
    // The value of a query of one integer (a pragma), or `otherwise`.
    std::int64_t integer(std::string_view sql, std::int64_t otherwise);
    std::int64_t lastInsertId() const;

    int errorCode() const;
    std::string errorText() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    bool ok() const { return statement_ != nullptr; }
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::u16string_view text);
    Statement& bindReal(int index, double value);
    Statement& bindNull(int index);
    // By a parameter's name as the statement writes it (":keys"); a name it lacks binds
    // nothing.
    Statement& bind(std::string_view name, std::int64_t value);
    Statement& bind(std::string_view name, std::u16string_view text);
    Statement& bindReal(std::string_view name, double value);
    Statement& bindNull(std::string_view name);
    // Steps once: true while a row is there to read.
    bool step();
    // Whether the last step reached the end; false after an error or a stop half-way.
    bool finished() const;
    // Runs the statement to its end and makes it ready to run again: true when done.
    bool exec();
    void reset();

    std::int64_t integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;
    std::u16string text(int column) const;
    // The index of the result column named `name`; -1 when there is none.
    int column(std::string_view name) const;

private:
    int parameter(std::string_view name) const;

    sqlite3_stmt* statement_;
    int lastStep_ = 0;
};

} // namespace kelvo::history::sql
