#pragma once
#include <cstdint>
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

// Why the database file at `path` cannot be used as a working copy: cut short, damaged, not a
// database, or holding no tables (what a failed copy leaves). Empty when it is sound.
std::string DatabaseFileDamage(const std::string& path);

}  // namespace game
