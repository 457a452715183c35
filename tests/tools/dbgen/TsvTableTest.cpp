/*
 * Checks the table parser and the database writer by running them on small sources held in the
 * tests. Parser results are compared field by field and error texts word for word, so a reworded
 * message in ParseTsv fails here. The writer test works on a real file in the temp folder, reads
 * it back through SQLite, then makes two writes that must fail and looks for leftovers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>

#include "TsvTable.h"

using namespace dbgen;
namespace fs = std::filesystem;

// The source mixes a note, a blank line and a CRLF line end, none of which may show up in the
// cells or the row count.
TEST(TsvTableTest, ReadsTypedColumnsEscapesAndSkipsNotes) {
    auto parsed = ParseTsv(
        "# a note\n"
        "id:INTEGER\tname\tscore:REAL\r\n"
        "\n"
        "1\tTwo\\nlines\\tand a \\\\\t2.5\n"
        "2\t\t-3\n");
    ASSERT_TRUE(parsed.table) << parsed.error;
    ASSERT_EQ(parsed.table->columns.size(), 3u);
    EXPECT_EQ(parsed.table->columns[0].type, "INTEGER");
    EXPECT_EQ(parsed.table->columns[1].type, "TEXT");
    ASSERT_EQ(parsed.table->rows.size(), 2u);
    EXPECT_EQ(parsed.table->rows[0][1], "Two\nlines\tand a \\");
    EXPECT_EQ(parsed.table->rows[1][1], "");
}

TEST(TsvTableTest, RefusesBrokenSourcesNamingTheLine) {
    // Each source has one fault. The empty source is the case without a line number, as no line is
    // to blame.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", "no header row"},
        {"key\ten\nA\tB\tC\n", "line 2: 3 cells, the header has 2"},
        {"key\ten\nA\tx\nA\ty\n", "line 3: key \"A\" twice"},
        {"key\ten\n\tx\n", "line 2: empty key"},
        {"key\ten\nA\tbad \\q\n", "line 2: bad escape in column \"en\""},
        {"key\ten\tkey\n", "line 1: column \"key\" twice"},
        {"key\te n\n", "line 1: bad column header \"e n\""},
        {"key\tn:BLOB\n", "line 1: bad column header \"n:BLOB\""},
        {"id:INTEGER\nseven\n", "line 2: \"seven\" is no INTEGER for \"id\""}};
    for (const auto& [text, error] : cases) {
        auto parsed = ParseTsv(text);
        EXPECT_FALSE(parsed.table) << text;
        EXPECT_EQ(parsed.error, error) << text;
    }
}

TEST(TsvTableTest, WritesOneTableThatSqliteReadsBack) {
    const fs::path out =
        fs::temp_directory_path() / ("dbgen-" + std::to_string(::getpid()) + ".db");
    auto parsed = ParseTsv("id:INTEGER\tname\n1\tl'été\n2\t新エリア\n");
    ASSERT_TRUE(parsed.table);
    ASSERT_EQ(WriteDatabase(*parsed.table, "Player", out.string()), "");
    // A rebuild replaces the file whole.
    ASSERT_EQ(WriteDatabase(*parsed.table, "Player", out.string()), "");
    {
        // The enclosing block closes this connection before the later writes and the removal.
        SQLite::Database db(out.string());
        EXPECT_EQ(db.execAndGet("SELECT name FROM Player WHERE id = 1").getString(), "l'été");
        EXPECT_EQ(db.execAndGet("SELECT typeof(id) FROM Player WHERE id = 2").getString(),
                  "integer");
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").getInt(),
                  1);
    }
    EXPECT_NE(WriteDatabase(*parsed.table, "Bad name", out.string()), "");
    EXPECT_NE(WriteDatabase(*parsed.table, "Player", "/nonexistent/dir/x.db"), "");
    fs::remove(out);
    // rfind with position 0 matches only at the start of the name, so npos means that this entry
    // is no working file of WriteDatabase.
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_EQ(entry.path().filename().string().rfind(out.filename().string() + ".building", 0),
                  std::string::npos);
}
