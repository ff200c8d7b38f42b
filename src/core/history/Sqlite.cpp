/*
 * Wraps the SQLite C API in two owners. Database holds one connection and can be moved but not
 * copied. open closes any earlier connection first, and snapshot mode opens the file through a
 * percent-encoded file URI marked immutable. prepare hands out a Statement that owns its compiled
 * statement and finalizes it when destroyed. A failed prepare gives a Statement whose ok() is
 * false: binds then do nothing, steps return false and reads give 0 or empty. The usual order is
 * prepare, bind, then step and read columns between steps, or exec for statements that return no
 * rows.
 */
#include "Sqlite.h"

#include "core/text/Utf.h"

#include <sqlite3.h>

namespace kelvo::history::sql {
namespace {

// A file URI of the path: every byte but unreserved ones and '/' percent-encoded, so
// that no character of the name can be read as a URI parameter.
std::string snapshotUri(const std::string& path) {
    // Any other byte, including '?', '#' and '%', is written as %XX: a space becomes %20, so
    // nothing in the path can start a URI query.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?immutable=1";
}

} // namespace

// The source is left empty, so only one destructor closes the connection.
Database::Database(Database&& other) noexcept : db_(other.db_) {
    other.db_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    // Without this check a self-move would close the handle it is about to keep.
    if (this != &other) {
        close();
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

Database::~Database() {
    close();
}

int Database::open(const std::string& path, Mode mode) {
    close();
    // NOMUTEX puts SQLite in multi-thread mode, so a connection must be used by one thread at a
    // time.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::Snapshot: flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI; break;
    }
    const std::string name = mode == Mode::Snapshot ? snapshotUri(path) : path;
    const int result = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so close() releases it and
        // leaves db_ null.
        close();
        return result == SQLITE_OK ? SQLITE_ERROR : result;
    }
    // Extended codes make errorCode() report detailed results such as SQLITE_IOERR_READ rather
    // than only the primary code.
    sqlite3_extended_result_codes(db_, 1);
    return SQLITE_OK;
}

void Database::close() {
    // sqlite3_close_v2 frees the connection only after its last statement is finalized, so a
    // Statement still alive does not keep it from closing.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Database::run(std::string_view sql) {
    if (!db_) return false;
    // sqlite3_exec runs every statement in the text, separated by semicolons, and stops at the
    // first error. The copy supplies the terminating null.
    return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The explicit length means `sql` needs no terminator. Only its first statement is compiled,
    // and with no connection the Statement stays empty.
    if (db_ && sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement,
                                  nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return Statement(statement);
}

std::int64_t Database::integer(std::string_view sql, std::int64_t otherwise) {
    Statement s = prepare(sql);
    return s.ok() && s.step() ? s.integer(0) : otherwise;
}

std::int64_t Database::lastInsertId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int Database::errorCode() const {
    return db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
}

std::string Database::errorText() const {
    return db_ ? sqlite3_errmsg(db_) : "not open";
}

Statement::Statement(Statement&& other) noexcept
    : statement_(other.statement_), lastStep_(other.lastStep_) {
    other.statement_ = nullptr;
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (statement_) sqlite3_bind_int64(statement_, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::u16string_view text) {
    if (statement_) {
        const std::string utf8 = text::toUtf8(text);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` dies at the
        // end of this block.
        sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    return *this;
}

Statement& Statement::bindReal(int index, double value) {
    if (statement_) sqlite3_bind_double(statement_, index, value);
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (statement_) sqlite3_bind_null(statement_, index);
    return *this;
}

bool Statement::step() {
    if (!statement_) return false;
    // The last code is kept for finished() and exec(): SQLITE_DONE means the end was reached, and
    // anything else after a false return is an error.
    lastStep_ = sqlite3_step(statement_);
    return lastStep_ == SQLITE_ROW;
}

bool Statement::finished() const {
    return statement_ && lastStep_ == SQLITE_DONE;
}

bool Statement::exec() {
    if (!statement_) return false;
    while (step()) {
    }
    const bool done = lastStep_ == SQLITE_DONE;
    // Resetting and clearing bindings lets the same statement run again; any parameter not bound
    // afresh is then NULL.
    reset();
    return done;
}

void Statement::reset() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int Statement::parameter(std::string_view name) const {
    // The name must include its prefix, as in ":keys". SQLite returns 0 for an unknown name, and
    // the named binders skip that case.
    return statement_ ? sqlite3_bind_parameter_index(statement_, std::string(name).c_str()) : 0;
}

Statement& Statement::bind(std::string_view name, std::int64_t value) {
    if (const int index = parameter(name); index > 0) bind(index, value);
    return *this;
}

Statement& Statement::bind(std::string_view name, std::u16string_view text) {
    if (const int index = parameter(name); index > 0) bind(index, text);
    return *this;
}

Statement& Statement::bindReal(std::string_view name, double value) {
    if (const int index = parameter(name); index > 0) bindReal(index, value);
    return *this;
}

Statement& Statement::bindNull(std::string_view name) {
    if (const int index = parameter(name); index > 0) bindNull(index);
    return *this;
}

int Statement::column(std::string_view name) const {
    if (!statement_) return -1;
    // Names are compared exactly, letter case included, and the first matching column wins.
    for (int c = 0; c < sqlite3_column_count(statement_); ++c)
        if (const char* n = sqlite3_column_name(statement_, c); n && name == n) return c;
    return -1;
}

std::int64_t Statement::integer(int column) const {
    // Column -1, as column() returns for an unknown name, reads as 0 here and as NULL in isNull().
    return statement_ && column >= 0 ? sqlite3_column_int64(statement_, column) : 0;
}

double Statement::real(int column) const {
    return statement_ && column >= 0 ? sqlite3_column_double(statement_, column) : 0;
}

bool Statement::isNull(int column) const {
    return !statement_ || column < 0 || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::u16string Statement::text(int column) const {
    if (!statement_) return {};
    // The text is fetched before its size, the order in which SQLite reports the byte count of the
    // UTF-8 form. NULL and empty values both give an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    if (!bytes || size <= 0) return {};
    return text::fromUtf8(std::string_view(bytes, static_cast<std::size_t>(size)));
}

} // namespace kelvo::history::sql
