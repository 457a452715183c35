#include <gtest/gtest.h>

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
