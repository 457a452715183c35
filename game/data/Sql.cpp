/*
 * Runs SQL through SQLiteCpp, copying rows into plain values and turning exceptions into error
 * text, and judges whether a database file is usable. RunSql binds the parameters, steps the
 * statement and collects rows, which callers then read by column name through SqlRow.
 * CheckDatabaseFile opens its own connection and goes from file size to SQLite's own check to the
 * tables and columns needed, returning at the first failure. The functions share no state, so a
 * result stays readable after its statement is gone.
 */
#include "game/data/Sql.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace game {
namespace {

// The casts matter: std::tolower is undefined for a negative char, which bytes above 127 can be.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void Bind(SQLite::Statement& statement, int index, const SqlValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Binding an index without a value binds NULL.
            if constexpr (std::is_same_v<T, std::monostate>)
                statement.bind(index);
            else
                statement.bind(index, v);
        },
        value);
}

SqlValue Read(const SQLite::Column& column) {
    const int type = column.getType();
    if (type == SQLite::INTEGER) return column.getInt64();
    if (type == SQLite::FLOAT) return column.getDouble();
    if (type == SQLite::Null) return std::monostate{};
    // Text lands here, and so do blobs, whose bytes are carried in a string.
    return column.getString();
}

}  // namespace

// The first match wins when two columns share a name. The pointer looks into `cells`, so it lasts
// only until they change.
const SqlValue* SqlRow::Find(const std::string& column) const {
    for (const auto& [name, value] : cells)
        if (SameName(name, column)) return &value;
    return nullptr;
}

std::string SqlRow::Text(const std::string& column) const {
    const SqlValue* value = Find(column);
    if (!value) return {};
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(value)) return std::to_string(*number);
    // std::to_string writes six decimals, so 2.5 reads as "2.500000".
    if (const auto* real = std::get_if<double>(value)) return std::to_string(*real);
    return {};
}

std::int64_t SqlRow::Int(const std::string& column, std::int64_t fallback) const {
    const SqlValue* value = Find(column);
    if (!value) return fallback;
    if (const auto* number = std::get_if<std::int64_t>(value)) return *number;
    // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* real = std::get_if<double>(value)) return static_cast<std::int64_t>(*real);
    if (const auto* text = std::get_if<std::string>(value)) {
        try {
            std::size_t used = 0;
            std::int64_t parsed = std::stoll(*text, &used);
            // The whole text must be the number: "12" gives 12, but "12a" stops after two of three
            // characters and gives the fallback. Empty or out-of-range text makes stoll throw and
            // ends at the fallback as well.
            if (used == text->size()) return parsed;
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

SqlResult RunSql(SQLite::Database* db, const std::string& query,
                 const std::vector<SqlValue>& params) {
    SqlResult result;
    if (!db) {
        result.error = "no open connection";
        return result;
    }
    try {
        SQLite::Statement statement(*db, query);
        // SQLite numbers its parameters from 1, hence the shift from the vector's index.
        for (std::size_t i = 0; i < params.size(); ++i)
            Bind(statement, static_cast<int>(i) + 1, params[i]);
        const int columns = statement.getColumnCount();
        while (statement.executeStep()) {
            SqlRow row;
            row.cells.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c)
                row.cells.emplace_back(statement.getColumnName(c), Read(statement.getColumn(c)));
            result.rows.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        // A failure can come after some rows were read. They are dropped, so a failed result never
        // carries a partial list.
        result.rows.clear();
        result.error = e.what();
        // ok() judges success by an empty error, so a blank message must be replaced or the
        // failure would pass as success.
        if (result.error.empty()) result.error = "unknown database error";
    }
    return result;
}

bool IsBusyError(const std::exception& e) {
    if (const auto* sql = dynamic_cast<const SQLite::Exception*>(&e)) {
        // Extended SQLite codes keep the primary code in their low byte: 517
        // (SQLITE_BUSY_SNAPSHOT) masks to 5, SQLITE_BUSY.
        const int code = sql->getErrorCode() & 0xff;
        return code == SQLITE_BUSY || code == SQLITE_LOCKED;
    }
    return false;
}

DatabaseFileCheck CheckDatabaseFile(const std::string& path, const std::vector<TableNeed>& schema) {
    using State = DatabaseFileCheck::State;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file ends here too, reported as damaged, before SQLite tries to open it.
    if (ec) return {State::Damaged, ec.message()};
    try {
        // Read-write, so a journal left by an interrupted write is rolled back, not mistaken
        // for damage.
        SQLite::Database db(path, SQLite::OPEN_READWRITE, kDatabaseBusyTimeoutMs);
        const long long pages = db.execAndGet("PRAGMA page_count").getInt64();
        const long long pageSize = db.execAndGet("PRAGMA page_size").getInt64();
        // Ten pages of 4096 bytes need 40960, so a file of 30000 is cut short. A longer file
        // passes.
        if (static_cast<long long>(size) < pages * pageSize)
            return {State::Damaged, "cut short: " + std::to_string(size) + " of " +
                                        std::to_string(pages * pageSize) + " bytes"};
        const std::string check = db.execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") return {State::Damaged, check};
        // SQLite opens a zero-byte file as a valid empty database, which gets through the checks
        // above; only the table count catches it.
        if (db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").getInt() == 0)
            return {State::Damaged, "holds no tables"};
        // Damage is what the game cannot read: a table or a column it asks for.
        for (const TableNeed& need : schema) {
            SqlResult columns = RunSql(&db, "SELECT name FROM pragma_table_info(?)", {need.table});
            if (!columns.ok()) return {State::Damaged, columns.error};
            if (columns.rows.empty()) return {State::Damaged, "no table " + need.table};
            for (const std::string& column : need.columns) {
                bool found = std::any_of(
                    columns.rows.begin(), columns.rows.end(),
                    [&](const SqlRow& row) { return SameName(row.Text("name"), column); });
                if (!found)
                    return {State::Damaged, "table " + need.table + " has no column " + column};
            }
        }
    } catch (const std::exception& e) {
        // Tested before the general case, so a lock error caught here is not reported as damage.
        if (IsBusyError(e)) return {State::Busy, e.what()};
        return {State::Damaged, e.what()};
    }
    return {};
}

// An empty answer does not show that the file could be read; a caller that must tell busy from
// sound needs CheckDatabaseFile.
std::string DatabaseFileDamage(const std::string& path, const std::vector<TableNeed>& schema) {
    DatabaseFileCheck check = CheckDatabaseFile(path, schema);
    return check.state == DatabaseFileCheck::State::Damaged ? check.why : std::string();
}

}  // namespace game
