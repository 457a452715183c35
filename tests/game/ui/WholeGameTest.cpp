#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ScreenSupport.h"
#include "engine/platform/Paths.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MoveCounter.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

#include "fixtures/game/RestartableGame.h"

using namespace game;
using namespace game::testing;

namespace {

std::string LevelLabel() {
    return GameScreen::Instance()->levelLabel->text();
}
std::string MovesLabel() {
    return GameScreen::Instance()->MoveCounter->moveCounterLabel->text();
}

}  // namespace

TEST(WholeGameTest, PlaysLevelAfterLevelAndRemembersWhereItWas) {
    const std::string dataDir = (std::filesystem::temp_directory_path() /
                                 ("ballfall-wholegame-" + std::to_string(::getpid())))
                                    .string();
    std::filesystem::remove_all(dataDir);
    {
        RestartableGame program(dataDir);
        EXPECT_EQ(VisibleScreens(), "S");
        program.RunSeconds(1.2);
        ASSERT_TRUE(StartScreen::Instance()->tapLabel->activeSelf());
        program.Tap(PlayButton());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(VisibleScreens(), "G");
        EXPECT_EQ(LevelLabel(), "Level 1");
        const int moves = LevelManager::Instance->CurrentLevel->MaxMoves;
        EXPECT_EQ(MovesLabel(), std::to_string(moves));

        // A real shot costs a move, and the counter says so.
        program.RunSeconds(1.5);
        program.Shoot();
        EXPECT_EQ(MovesLabel(), std::to_string(moves - 1));

        Game()->LevelCompleted();
        program.RunSeconds(1.2);
        EXPECT_EQ(VisibleScreens(), "E");
        EXPECT_TRUE(LevelEndScreen::Instance()->WinView->activeSelf());
        program.Tap(ScreenCentre());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(LevelLabel(), "Level 2");

        program.RunSeconds(1.0);
        Game()->LevelFailed();
        program.RunSeconds(ZavGameManager::kFailDelaySeconds + 1.2);
        EXPECT_EQ(VisibleScreens(), "E");
        EXPECT_TRUE(LevelEndScreen::Instance()->FailView->activeSelf());
        program.Tap(ScreenCentre());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(LevelLabel(), "Level 2");
        EXPECT_EQ(MovesLabel(), std::to_string(LevelManager::Instance->CurrentLevel->MaxMoves));
    }
    {
        RestartableGame again(dataDir);  // the program starts again: the player is still on level 2
        EXPECT_EQ(ZavPlayerData::level(), 2);
        EXPECT_EQ(VisibleScreens(), "S");
        again.RunSeconds(1.2);
        again.Tap(PlayButton());
        ASSERT_EQ(Game()->State(), GameState::Playing);
        EXPECT_EQ(LevelLabel(), "Level 2");
    }
    std::filesystem::remove_all(dataDir);
}
