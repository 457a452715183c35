/*
 * Turns tab-separated text into a checked table and writes such a table into a new SQLite file.
 * ParseTsv takes one line at a time, makes the first line with content the header, then splits,
 * unescapes and checks each later line against it, stopping at the first fault. WriteDatabase
 * builds its SQL from the column names and converts the cells by column type, so it counts on the
 * names, types and cell counts that ParseTsv has checked.
 */
#include "TsvTable.h"

#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace dbgen {
namespace {

// Keeps empty cells: "2\t\t-3" gives "2", "" and "-3". It must run before Unescape, or a tab
// written as an escape would split its cell.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        // For the last cell tab is npos, so the length is huge and substr cuts it to the rest of
        // the line.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

// False when a backslash is followed by anything but n, t or another backslash.
bool Unescape(const std::string& cell, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the cell has none
        // and is refused.
        if (++i >= cell.size()) return false;
        switch (cell[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

// Names are put into SQL text between double quotes, so a quote or a space must not get through.
// The casts are needed because the cctype functions are undefined for negative char values.
bool ValidName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::optional<Column> ParseColumn(const std::string& header) {
    Column column;
    // Without a colon the whole header is the name and the type stays TEXT. "id:" gives an empty
    // type, which the check below refuses.
    std::size_t colon = header.find(':');
    column.name = header.substr(0, colon);
    if (colon != std::string::npos) column.type = header.substr(colon + 1);
    if (!ValidName(column.name)) return std::nullopt;
    if (column.type != "TEXT" && column.type != "INTEGER" && column.type != "REAL")
        return std::nullopt;
    return column;
}

bool FitsType(const std::string& cell, const std::string& type) {
    const char* end = cell.data() + cell.size();
    if (type == "INTEGER") {
        long long value = 0;
        // The number must fill the whole cell: "12x" stops at the x, and an empty or too large
        // value sets ec.
        auto [last, ec] = std::from_chars(cell.data(), end, value);
        return ec == std::errc() && last == end;
    }
    if (type == "REAL") {
        // strtod, as the browser build's library has no from_chars for doubles.
        if (cell.empty() || std::isspace(static_cast<unsigned char>(cell.front()))) return false;
        char* last = nullptr;
        // Checking for a finite value refuses "inf", "nan" and numbers too large for a double,
        // such as 1e999.
        const double value = std::strtod(cell.c_str(), &last);
        return last == end && std::isfinite(value);
    }
    return true;
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

ParseResult ParseTsv(const std::string& text) {
    TsvTable table;
    std::set<std::string> keys;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        return ParseResult{std::nullopt, "line " + std::to_string(lineNumber) + ": " + what};
    };
    while (std::getline(in, line)) {
        // Counted before notes and blank lines are skipped, so errors name the line as an editor
        // shows it.
        ++lineNumber;
        // Comes before the blank test, so that an empty line of a CRLF source counts as blank too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        // SplitTabs gives at least one cell, so once a header is accepted the columns are no
        // longer empty and later lines are records.
        if (table.columns.empty()) {
            std::set<std::string> names;
            for (const std::string& header : cells) {
                std::optional<Column> column = ParseColumn(header);
                if (!column) return fail("bad column header \"" + header + "\"");
                if (!names.insert(column->name).second)
                    return fail("column \"" + column->name + "\" twice");
                table.columns.push_back(*column);
            }
            continue;
        }
        if (cells.size() != table.columns.size())
            return fail(std::to_string(cells.size()) + " cells, the header has " +
                        std::to_string(table.columns.size()));
        std::vector<std::string> row(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Column& column = table.columns[i];
            // Unescaping comes first, so the type check and the key check see the value that will
            // be stored.
            if (!Unescape(cells[i], row[i]))
                return fail("bad escape in column \"" + column.name + "\"");
            if (!FitsType(row[i], column.type))
                return fail("\"" + row[i] + "\" is no " + column.type + " for \"" + column.name +
                            "\"");
        }
        // Reached with an empty key only in a TEXT column, as FitsType has already refused an
        // empty number.
        if (row[0].empty()) return fail("empty key");
        if (!keys.insert(row[0]).second) return fail("key \"" + row[0] + "\" twice");
        table.rows.push_back(std::move(row));
    }
    if (table.columns.empty()) return {std::nullopt, "no header row"};
    return {std::move(table), {}};
}

std::string WriteDatabase(const TsvTable& table, const std::string& tableName,
                          const std::string& outPath) {
    namespace fs = std::filesystem;
    if (!ValidName(tableName)) return "bad table name \"" + tableName + "\"";
    // Staying in the target's folder keeps the rename within one file system; the process id keeps
    // parallel builds apart.
    const std::string temp = outPath + ".building" + std::to_string(::getpid());
    std::error_code ec;
    // A leftover with this name would make CREATE TABLE fail. The error code is ignored, as
    // usually there is nothing to remove.
    fs::remove(temp, ec);
    try {
        {
            // The inner block destroys the statement, the transaction and then the connection, so
            // the file is closed before it is renamed.
            SQLite::Database db(temp, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            std::string create = "CREATE TABLE " + Quoted(tableName) + " (";
            std::string insert = "INSERT INTO " + Quoted(tableName) + " VALUES (";
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const Column& c = table.columns[i];
                // For id:INTEGER and name this gives "id" INTEGER NOT NULL PRIMARY KEY, "name"
                // TEXT NOT NULL.
                create += (i ? ", " : "") + Quoted(c.name) + " " + c.type + " NOT NULL" +
                          (i == 0 ? " PRIMARY KEY" : "");
                insert += i ? ", ?" : "?";
            }
            db.exec(create + ")");
            // One transaction spares a commit for each row, and rolls back if an exception leaves
            // the block before commit.
            SQLite::Transaction transaction(db);
            SQLite::Statement statement(db, insert + ")");
            for (const auto& row : table.rows) {
                for (std::size_t i = 0; i < row.size(); ++i) {
                    // SQLite numbers its parameters from 1.
                    const int index = int(i) + 1;
                    const std::string& type = table.columns[i].type;
                    if (type == "INTEGER")
                        statement.bind(index, static_cast<std::int64_t>(std::stoll(row[i])));
                    else if (type == "REAL")
                        statement.bind(index, std::stod(row[i]));
                    else
                        statement.bind(index, row[i]);
                }
                statement.exec();
                statement.reset();
            }
            transaction.commit();
        }
        // This form of rename throws, so a failed replacement also ends in the cleanup below.
        fs::rename(temp, outPath);
    } catch (const std::exception& e) {
        fs::remove(temp, ec);
        return e.what();
    }
    return {};
}

}  // namespace dbgen
