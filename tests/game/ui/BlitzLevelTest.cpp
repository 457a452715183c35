#include <gtest/gtest.h>

#include "ScreenSupport.h"
#include "engine/core/Time.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MoveCounter.h"
#include "game/ui/SettingsScreen.h"

namespace game::testing {
namespace {

LevelData BlitzLevel(int seconds) {
    LevelData level = SmallLevel(0);
    level.GameMode = GameMode::Blitz;
    level.timeLimitSeconds = seconds;
    return level;
}

std::string SlotNumber() {
    return GameScreen::Instance()->MoveCounter->moveCounterLabel->text();
}
std::string SlotCaption() {
    return GameScreen::Instance()->moveCaptionLabel->text();
}

TEST(BlitzLevelTest, TheClockRunsInTheMovesSlotStopsOnPauseAndFailsTheLevelAtZero) {
    GameHarness game({BlitzLevel(5), SmallLevel(7)});
    Game()->StartLevel();
    LevelManager* levels = LevelManager::Instance.Get();
    EXPECT_EQ(SlotNumber(), "0:05");
    EXPECT_EQ(SlotCaption(), "TIME");

    game.RunSeconds(2.0);
    EXPECT_NEAR(levels->timeLeft, 3.0f, 0.05f);
    EXPECT_EQ(SlotNumber(), "0:03");
    // Shots cost no moves on a clock.
    levels->UpdateMoveCounter();
    levels->CheckNoMoreMoves();
    EXPECT_EQ(Game()->State(), GameState::Playing);

    // The settings pause the level: the clock holds still however long they stay open.
    SettingsScreen::Instance()->Show();
    game.RunFrames(240);  // four seconds of frames; no game time passes while paused
    EXPECT_NEAR(levels->timeLeft, 3.0f, 0.05f);
    EXPECT_EQ(Game()->State(), GameState::Playing);
    SettingsScreen::Instance()->Close();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    game.RunSeconds(2.9);
    EXPECT_EQ(Game()->State(), GameState::Playing);
    game.RunSeconds(0.2);
    EXPECT_EQ(levels->timeLeft, 0.0f);
    EXPECT_EQ(SlotNumber(), "0:00");
    // Out of time with the box unfilled: the same grace as the last move.
    EXPECT_EQ(Game()->State(), GameState::LevelWillFail);
    game.RunSeconds(ZavGameManager::kFailDelaySeconds + 0.1);
    EXPECT_EQ(Game()->State(), GameState::LevelFailed);

    // A retry starts the clock again; a level of moves shows its moves once more.
    Game()->RestartLevel();
    EXPECT_NEAR(levels->timeLeft, 5.0f, 0.001f);
    EXPECT_EQ(SlotNumber(), "0:05");
    ZavPlayerData::SetLevel(2);
    Game()->StartLevel();
    EXPECT_EQ(SlotNumber(), "7");
    EXPECT_EQ(SlotCaption(), "MOVES");
}

TEST(BlitzLevelTest, StarsAreEarnedByTheTimeLeft) {
    const struct {
        float playSeconds;
        int stars;
    } cases[] = {{1.0f, 3}, {6.0f, 2}, {9.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playSeconds);
        GameHarness game({BlitzLevel(10), SmallLevel()});
        Game()->StartLevel();
        game.RunSeconds(c.playSeconds);
        Game()->LevelCompleted();
        EXPECT_EQ(ZavPlayerData::stars(1), c.stars);
        // The clock stops with the win.
        const float left = LevelManager::Instance->timeLeft;
        game.RunSeconds(1.0);
        EXPECT_EQ(LevelManager::Instance->timeLeft, left);
    }
    EXPECT_EQ(MoveCounter::ClockText(65), "1:05");
    EXPECT_EQ(MoveCounter::ClockText(600), "10:00");
}

}  // namespace
}  // namespace game::testing
