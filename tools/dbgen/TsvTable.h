#pragma once
#include <optional>
#include <string>
#include <vector>

namespace dbgen {

// One column of a table source: its name and SQLite type ("TEXT" unless the header says
// "name:INTEGER" or "name:REAL").
struct Column {
    std::string name;
    std::string type = "TEXT";
};

// A table written by hand as tab-separated text: a header row of column names, then one row per
// record; the first column is the primary key. Lines starting with '#' and blank lines are
// skipped. In a cell, "\n" stands for a line break, "\t" for a tab and "\\" for a backslash.
struct TsvTable {
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
};

struct ParseResult {
    std::optional<TsvTable> table;
    std::string error;  // "line N: ..." when table is empty
};

ParseResult ParseTsv(const std::string& text);

// Writes `table` as the only table `tableName` of a new database at `outPath`: built beside it
// and renamed over it, so a failed or interrupted build never leaves a half-written file.
// Returns an empty string, or what went wrong.
std::string WriteDatabase(const TsvTable& table, const std::string& tableName,
                          const std::string& outPath);

}  // namespace dbgen
