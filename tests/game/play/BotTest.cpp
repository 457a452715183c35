#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/LevelCheck.h"

// The bot plays the shipped levels like a player (through the pointer) and wins them.
TEST(BotTest, WinsTheFirstThreeShippedLevels) {
    app::LevelCheckOptions options;
    options.firstLevel = 1;
    options.lastLevel = 3;
    options.runs = 1;
    options.contentDir = std::string(BALLFALL_SOURCE_DIR) + "/content";
    auto rows = app::RunLevelCheck(options);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        EXPECT_TRUE(row.won) << app::FormatLevelRun(row);
        EXPECT_LE(row.movesUsed, row.maxMoves);
    }
}

// A level whose last move clears enough for the box, but whose balls reach it only after the
// loss has been shown, is a win: the level check waits for them and counts it so.
TEST(BotTest, LevelCheckCountsAWinThatArrivesAfterTheLoss) {
    namespace fs = std::filesystem;
    const fs::path content =
        fs::temp_directory_path() / ("ballfall-late-win-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(fs::path(BALLFALL_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path levels = content / "levels";
    {
        std::ofstream(levels / "levels.json") << R"({"levels": ["late.json"]})";
        std::ofstream(levels / "late.json")
            << R"({"title": "Late", "boxes": [{"colour": "Blue", "amount": 20}], "moves": 1,)"
            << R"( "ballCap": 121, "picture": "002.png"})";
    }
    app::LevelCheckOptions options;
    options.contentDir = content.string();
    auto rows = app::RunLevelCheck(options);
    fs::remove_all(content);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].finished) << app::FormatLevelRun(rows[0]);
    EXPECT_TRUE(rows[0].won) << app::FormatLevelRun(rows[0]);
    EXPECT_TRUE(rows[0].wonAfterFailing) << app::FormatLevelRun(rows[0]);
    EXPECT_EQ(rows[0].movesUsed, 1);
}
