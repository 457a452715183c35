#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
}

namespace game {

// A value bound into a statement or read from a result; monostate is NULL.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// One result row, read by column name (names compare without regard to case, as SQLite's do).
class SqlRow {
public:
    std::vector<std::pair<std::string, SqlValue>> cells;

    bool Has(const std::string& column) const { return Find(column) != nullptr; }
    // The cell as text: "" when the column is missing or NULL; numbers in decimal.
    std::string Text(const std::string& column) const;
    // The cell as a whole number: `fallback` when it is missing, NULL or not a number.
    std::int64_t Int(const std::string& column, std::int64_t fallback = 0) const;

private:
    const SqlValue* Find(const std::string& column) const;
};

struct SqlResult {
    std::vector<SqlRow> rows;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Runs one statement on `db` with `params` bound to its "?" in order, and collects its rows.
// Database errors are returned, never thrown; a null `db` is an error too.
SqlResult RunSql(SQLite::Database* db, const std::string& query,
                 const std::vector<SqlValue>& params = {});

// A table the game reads and the columns it reads from it.
struct TableNeed {
    std::string table;
    std::vector<std::string> columns;
};

// How long a statement waits for another process's lock before it gives up as busy.
constexpr int kDatabaseBusyTimeoutMs = 250;

struct DatabaseFileCheck {
    enum class State { Sound, Busy, Damaged };
    State state = State::Sound;
    std::string why;  // what is wrong (busy: the lock's error)
};

// Whether the database file at `path` can be used as a working copy: damaged when it is cut
// short, fails SQLite's check, is not a database, holds no tables (what a failed copy leaves) or
// lacks a table or column of `schema`. Busy when another process holds a lock on it past the
// busy timeout: that is no damage, the file is left as it is.
DatabaseFileCheck CheckDatabaseFile(const std::string& path,
                                    const std::vector<TableNeed>& schema = {});
// True for SQLite's busy and locked errors (another connection holds the file).
bool IsBusyError(const std::exception& e);
// The damage of `path` as text (empty when sound or only busy).
std::string DatabaseFileDamage(const std::string& path, const std::vector<TableNeed>& schema = {});

}  // namespace game
