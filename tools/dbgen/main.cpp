// Builds one of the game's shipped SQLite databases from its readable table source.
//   dbgen <source.tsv> <table name> <output.db>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "TsvTable.h"

// Exit status 2 means wrong usage; 1 means that reading, parsing or writing failed, with the
// reason on stderr.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <source.tsv> <table name> <output.db>\n", argv[0]);
        return 2;
    }
    const std::string source = argv[1], tableName = argv[2], out = argv[3];
    // Binary mode passes the bytes on unchanged; ParseTsv removes carriage returns itself.
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dbgen: cannot read %s\n", source.c_str());
        return 1;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which ParseTsv then reports as a missing header row.
    text << in.rdbuf();
    dbgen::ParseResult parsed = dbgen::ParseTsv(text.str());
    if (!parsed.table) {
        std::fprintf(stderr, "dbgen: %s: %s\n", source.c_str(), parsed.error.c_str());
        return 1;
    }
    // An empty string means success, so the branch is taken only when there is a message.
    if (std::string error = dbgen::WriteDatabase(*parsed.table, tableName, out); !error.empty()) {
        std::fprintf(stderr, "dbgen: %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::printf("dbgen: %s: %zu rows of %s\n", out.c_str(), parsed.table->rows.size(),
                tableName.c_str());
    return 0;
}
