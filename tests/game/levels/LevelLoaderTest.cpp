/*
 * Loads level folders, single level files and the other content files from disk, and checks both
 * what is read and what is reported. Most tests use a fixture folder that mixes good levels with
 * broken ones, where a broken level must cost one error line and leave the good ones in list
 * order. Loading returns levels together with a report; the variant for playing returns just the
 * levels, writes the report to the log, and can use up a result handed over beforehand. The tests
 * near the end write their own temporary folders, because their input is made by changing a good
 * file or by filling in a few bad numbers.
 */
#include "game/levels/LevelLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ContentTestHelpers.h"
#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "game/levels/BallPackFile.h"
#include "game/levels/ColorPalette.h"

namespace game {
namespace {

// Root of the fixture content. Level files lie in its "levels" folder, while folder loads are
// given the root itself.
const std::string kFixtures = LEVELS_FIXTURES;

// How many lines name this file and field ("<file>: <field>: ...").
int LinesAbout(const std::vector<std::string>& lines, const std::string& file,
               const std::string& field) {
    int count = 0;
    for (const std::string& line : lines) {
        size_t at = line.find(file + ": ");
        if (at != std::string::npos &&
            line.compare(at + file.size() + 2, field.size(), field) == 0) {
            ++count;
        }
    }
    return count;
}

TEST(LevelLoaderTest, ShippedLevelsLoadInPlayOrder) {
    LevelLoadResult result = LoadLevels(SHIPPED_CONTENT);
    EXPECT_TRUE(result.report.errors.empty()) << testing::Lines(result.report.errors);
    EXPECT_TRUE(result.report.warnings.empty()) << testing::Lines(result.report.warnings);
    ContentReport listReport;
    // The list is read on its own as well, to have an order to compare the loaded levels with. Its
    // folder is the one that holds levels.json, one step below the content root.
    std::vector<std::string> list =
        LoadLevelList(std::string(SHIPPED_CONTENT) + "/levels", listReport);
    ASSERT_GE(list.size(), 30u) << "the first release ships at least thirty levels";
    // Both vectors are indexed with the same i below, so a difference in length has to end the
    // test here.
    ASSERT_EQ(result.levels.size(), list.size()) << "every listed level loads";
    for (size_t i = 0; i < list.size(); ++i) {
        const LevelData& level = result.levels[i];
        SCOPED_TRACE(list[i]);
        // A level is named after its file without the extension, which ties each loaded level to
        // its list entry.
        EXPECT_EQ(level.name + ".json", list[i]) << "in the list's order";
        // Stops before the size checks read through an empty picture handle.
        ASSERT_TRUE(level.spriteSlice);
        EXPECT_GE(level.spriteSlice->width, 8);
        EXPECT_LE(level.spriteSlice->width, 14) << "wider pictures do not fit the field";
        EXPECT_GE(level.spriteSlice->height, 10);
        EXPECT_GE(level.collectBoxDatas.size(), 1u);
        EXPECT_LE(level.collectBoxDatas.size(), 3u);
        // Every tenth level from 15 on plays against the clock.
        const int number = int(i) + 1;
        // Level 5 also ends in 5 but fails the first condition; 15, 25 and 35 meet both.
        const bool blitz = number >= 15 && number % 10 == 5;
        EXPECT_EQ(level.isBlitz(), blitz);
        if (blitz)
            EXPECT_GT(level.timeLimitSeconds, 0);
        else
            EXPECT_GT(level.MaxMoves, 0);
    }
}

TEST(LevelLoaderTest, AGoodLevelFileReadsEveryField) {
    ContentReport report;
    std::optional<LevelData> level = LoadLevelFile(kFixtures + "/levels/good.json", report);
    // The optional is empty when the file was refused, so the test must stop before reading
    // through it.
    ASSERT_TRUE(level) << testing::Lines(report.errors);
    // Compares colours, amounts and order in one go.
    EXPECT_EQ(level->collectBoxDatas,
              (std::vector<LevelData::CollectBoxData>{{BallType::Yellow, 6}, {BallType::Blue, 5}}));
    EXPECT_EQ(level->MaxMoves, 5);
    EXPECT_EQ(level->maxBallsInLevel, 12);
    EXPECT_TRUE(level->refillData.AutoRefill);
    EXPECT_EQ(level->refillData.RefillUnder, 4);
    EXPECT_EQ(level->spriteSlice->name, "good.png");
}

// Every kind of broken level file gives exactly one error line naming the file and the field,
// and a game start plays on with the good levels, in their order.
TEST(LevelLoaderTest, BadLevelsAreSkippedWithOneLineEach) {
    LevelLoadResult result = LoadLevels(kFixtures);
    // The fixed indexes below need exactly these three levels. They also show that a skipped level
    // leaves no gap in the result.
    ASSERT_EQ(result.levels.size(), 3u) << testing::Lines(result.report.errors);
    EXPECT_EQ(result.levels[0].name, "good");
    EXPECT_EQ(result.levels[1].name, "good_again");
    EXPECT_EQ(result.levels[1].MaxMoves, 1);
    // A Blitz level has a clock in whole seconds instead of a move limit.
    EXPECT_EQ(result.levels[2].name, "blitz");
    EXPECT_TRUE(result.levels[2].isBlitz());
    EXPECT_EQ(result.levels[2].timeLimitSeconds, 45);
    // A level played by moves keeps a time limit of 0.
    EXPECT_EQ(result.levels[0].timeLimitSeconds, 0);

    struct Case {
        const char* file;
        const char* field;
        const char* says;
    };
    // Each row is a file, the field right after its name, and words the message must hold. Where a
    // file cannot be read at all, the fault stands in the field's place, as with "malformed JSON".
    // A list entry that points out of the folder is blamed on levels.json and its index, since no
    // level file was opened for it. Too few balls for the boxes also keeps a level out, though its
    // file is well formed.
    const Case cases[] = {
        {"unknown_colour.json", "boxes[0].colour", "unknown colour \"Red\""},
        {"missing_picture.json", "picture", "\"nothere.png\": no such file"},
        {"unreadable_picture.json", "picture", "not a readable picture"},
        {"no_boxes.json", "boxes", "one to three boxes, found 0"},
        {"four_boxes.json", "boxes", "one to three boxes, found 4"},
        {"negative_moves.json", "moves", "must be 0 to 1000000, found -2"},
        {"negative_cap.json", "ballCap", "must be 0 to 1000000, found -1"},
        {"malformed.json", "malformed JSON", "line"},
        {"short_supply.json", "boxes[0].amount", "ask for 9 balls but"},
        {"picture_outside.json", "picture", "must be a file name beside the level file"},
        {"not_there.json", "no such file", ""},
        {"levels.json", "levels[13]", "\"../escape.json\""},
        {"blitz_no_time.json", "time", "missing"},
        {"blitz_long.json", "time", "must be 1 to 3600 seconds, found 3601"},
        {"moves_with_time.json", "time", "only a Blitz level has a clock"},
    };
    const std::vector<std::string>& errors = result.report.errors;
    for (const Case& c : cases) {
        // Exactly one line: none would mean the fault was missed, two that it was reported twice.
        EXPECT_EQ(LinesAbout(errors, c.file, c.field), 1)
            << c.file << " " << c.field << testing::Lines(errors);
        for (const std::string& line : errors) {
            if (line.find(std::string(c.file) + ": " + c.field) != std::string::npos) {
                EXPECT_NE(line.find(c.says), std::string::npos) << line;
                // Position 0 means the line starts with the folder it was loaded from, so equal
                // file names in other folders can be told apart.
                EXPECT_EQ(line.find(kFixtures), 0u) << "names the file by its path: " << line;
            }
        }
    }
    // With one line found for each row, an equal total means there is no error the table does not
    // know.
    EXPECT_EQ(errors.size(), std::size(cases)) << testing::Lines(errors);
    // A warning does not cost the level its place: good_again is among the loaded levels above.
    EXPECT_EQ(LinesAbout(result.report.warnings, "good_again.json", "note"), 1)
        << testing::Lines(result.report.warnings);
}

TEST(LevelLoaderTest, PlayableLevelsLogEachSkippedLevel) {
    // Must be in place before the load, which is what writes the report to the log.
    engine::LogCapture log;
    std::vector<LevelData> levels = LoadPlayableLevels(kFixtures);
    EXPECT_EQ(levels.size(), 3u);
    int errorLines = 0;
    for (const engine::LogLine& line : log.lines) {
        if (line.level == engine::LogLevel::Error) ++errorLines;
    }
    // One logged error for each row of the table in the test above; a new broken fixture changes
    // both.
    EXPECT_EQ(errorLines, 15);
    EXPECT_TRUE(log.Contains("unknown_colour.json: boxes[0].colour"));
}

TEST(LevelLoaderTest, KeptLevelsAreTakenOnceForTheirFolderOnly) {
    // The kept copy is told apart from the files by a title no file has.
    LevelLoadResult kept = LoadLevels(kFixtures);
    // Guards the index on the next line.
    ASSERT_FALSE(kept.levels.empty());
    kept.levels[0].title = "kept";

    // Keeps the marked result under a path that does not match, so the load that follows must
    // ignore it.
    KeepLoadedLevels(kFixtures + "/elsewhere", kept);
    EXPECT_NE(LoadPlayableLevels(kFixtures).at(0).title, "kept");  // another folder: read again

    KeepLoadedLevels(kFixtures, kept);
    // Starts after the result was kept, so the line found below can come only from the loads and
    // not from LoadLevels or KeepLoadedLevels.
    engine::LogCapture log;
    std::vector<LevelData> first = LoadPlayableLevels(kFixtures);
    ASSERT_EQ(first.size(), kept.levels.size());
    EXPECT_EQ(first[0].title, "kept");
    EXPECT_TRUE(log.Contains("unknown_colour.json: boxes[0].colour"));  // its report is still told
    // The first load used the kept result up, so this one reads the files and gets their own title
    // back.
    EXPECT_NE(LoadPlayableLevels(kFixtures).at(0).title, "kept");       // once only
}

TEST(LevelLoaderTest, NoLevelListMeansNoLevelsAndSaysSo) {
    // This folder holds no level list, which makes the missing list the one error; no level is
    // looked for without it.
    LevelLoadResult result = LoadLevels(kFixtures + "/balls");
    EXPECT_TRUE(result.levels.empty());
    ASSERT_EQ(result.report.errors.size(), 1u);
    EXPECT_NE(result.report.errors[0].find("levels.json: no such file"), std::string::npos);

    // The playing variant must also return normally here, with an empty result and a log line that
    // says why.
    engine::LogCapture log;
    EXPECT_TRUE(LoadPlayableLevels(kFixtures + "/balls").empty());
    EXPECT_TRUE(log.Contains("there is nothing to play"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A copy of the good fixture level with one field changed, in a folder of its own.
struct HostileLevel {
    explicit HostileLevel(const std::string& replaceFrom, const std::string& replaceTo) {
        namespace fs = std::filesystem;
        // The process id keeps test processes that run side by side apart. Within one process the
        // path is always the same, so two of these objects must not be alive together: the second
        // would clear the first one's folder.
        dir = fs::temp_directory_path() / ("ballfall-hostile-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left, since copy_file fails when
        // its target exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The level names its picture as a file beside it, so the picture has to come along or the
        // load would fail for that reason instead.
        fs::copy_file(kFixtures + "/levels/good.png", dir / "good.png");
        std::string text = engine::ReadWholeFile(kFixtures + "/levels/good.json").value();
        size_t at = text.find(replaceFrom);
        // The text to replace must occur in the fixture exactly as written, spaces included. If it
        // does not, this names it before replace throws on the invalid position.
        EXPECT_NE(at, std::string::npos) << replaceFrom;
        text.replace(at, replaceFrom.size(), replaceTo);
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the path is used.
        std::ofstream(dir / "good.json") << text;
        path = (dir / "good.json").string();
    }
    // Runs at the end of each loop pass below, before the next object builds the same folder
    // again.
    ~HostileLevel() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string path;
};

}  // namespace

// Values that crashed the loader and the content check (an uncaught out_of_range, a stack
// overflow in the error message, a signed overflow in the supply sums) are one error line each.
TEST(LevelLoaderTest, HostileValuesAreOneErrorEachNeverACrash) {
    struct Case {
        const char* from;
        std::string to;
        const char* says;
    };
    // The rows fail at different stages. 1e999 is beyond a double, so the parser refuses the whole
    // file. 5e9 parses but exceeds the largest 32-bit int, 2147483647. That number itself fits an
    // int and is stopped by the field's own limit. The 100000 brackets break the depth limit,
    // while four brackets pass it and fail as a wrong type with the value quoted.
    const Case cases[] = {
        {"\"moves\": 5", "\"moves\": 1e999", "malformed JSON: number overflow"},
        {"\"moves\": 5", "\"moves\": 5e9", "moves: out of range: 5000000000"},
        {"\"moves\": 5", "\"moves\": 2147483647", "moves: must be 0 to 1000000"},
        {"\"amount\": 6", "\"amount\": 2147483647", "boxes[0].amount: must be 1 to 1000000"},
        {"\"amount\": 6", "\"amount\": -2147483648", "boxes[0].amount: must be 1 to 1000000"},
        {"\"refillUnder\": 4", "\"refillUnder\": 2147483647", "refill.refillUnder: must be 0 to"},
        {"\"moves\": 5", "\"moves\": " + std::string(100000, '[') + std::string(100000, ']'),
         "nested deeper than 64 levels"},
        {"\"moves\": 5", "\"moves\": [[[[1]]]]", "moves: must be a whole number, found [[[[1]]]]"},
    };
    for (const Case& c : cases) {
        // Shortened because the deeply nested case is more than 200000 characters long.
        SCOPED_TRACE(c.to.substr(0, 40));
        // Declared inside the loop so that its folder lasts through the load and the checks of
        // this case.
        HostileLevel level(c.from, c.to);
        ContentReport report;
        EXPECT_FALSE(LoadLevelFile(level.path, report));
        // Stops before errors[0] is read, and shows that the first fault is not followed by
        // others.
        ASSERT_EQ(report.errors.size(), 1u) << testing::Lines(report.errors);
        EXPECT_NE(report.errors[0].find(c.says), std::string::npos) << report.errors[0];
        EXPECT_EQ(report.errors[0].find(level.path), 0u) << report.errors[0];
    }
}

// The level list, the ball pack and the materials go through the same reader.
TEST(LevelLoaderTest, OutOfRangeNumbersInEveryContentFileAreErrors) {
    namespace fs = std::filesystem;
    fs::path dir =
        fs::temp_directory_path() / ("ballfall-hostile-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    // The list itself is valid and the bad number sits under another key, yet the file is refused
    // whole and yields no entry.
    std::ofstream(dir / "levels" / "levels.json") << R"({"levels": ["good.json"], "x": 1e999})";
    std::ofstream(dir / "ballpack.json") << R"({"defaults": {"ball": {"radius": 1e999}}})";
    std::ofstream(dir / "materials.json") << R"({"dangerColor": [1e999, 0, 0]})";
    // One report collects from all three readers, so the total below is one line for each file.
    ContentReport report;
    EXPECT_TRUE(LoadLevelList((dir / "levels").string(), report).empty());
    LoadBallPack((dir / "ballpack.json").string(), report);
    LoadColorPalette((dir / "materials.json").string(), report);
    ASSERT_EQ(report.errors.size(), 3u) << testing::Lines(report.errors);
    // The same words from each reader: the fault is found while parsing, before a field could be
    // named.
    for (const std::string& line : report.errors)
        EXPECT_NE(line.find(": malformed JSON: number overflow"), std::string::npos) << line;
    fs::remove_all(dir);
}

}  // namespace game
