// Text tables (the sources of the shipped databases): any text parses or says which line is
// wrong, and every row it keeps has one cell per column.
#include "TsvTable.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dbgen::ParseResult parsed = dbgen::ParseTsv(std::string(fuzz::Text(data, size)));
    fuzz::Require(parsed.table.has_value() != !parsed.error.empty());
    if (!parsed.table) return 0;
    fuzz::Require(!parsed.table->columns.empty());
    for (const auto& row : parsed.table->rows)
        fuzz::Require(row.size() == parsed.table->columns.size());
    return 0;
}
