#include <gtest/gtest.h>
#include "game/core/MenuTargets.h"

#include "PlaySupport.h"
#include "game/bot/AimPlanner.h"
#include "game/core/ZavPlayerData.h"

using namespace game;
using namespace game::testing;

namespace {

engine::Vector2 ScreenCentre() {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

void Tap(GameHarness& game, engine::Vector2 p) {
    engine::Input::Script().Press(p);
    game.RunFrames(1);
    engine::Input::Script().Release(p);
    game.RunFrames(1);
}

// The start screen's Play button shows after a second; a tap on it starts the level.
void TapToStart(GameHarness& game) {
    game.RunSeconds(1.2);
    Tap(game, game::MenuTargets::playButton.value_or(ScreenCentre()));
}

}  // namespace

TEST(WholeGameTest, FromTheLoaderToAWonLevelOneWithThePointer) {
    auto game = GameHarness::ThroughLoader();
    ASSERT_NE(Game(), nullptr) << "the loader opened the game scene";
    ASSERT_TRUE(game->RunUntil([] { return Game()->state == GameState::MainMenu; }, 2.0));
    TapToStart(*game);
    ASSERT_EQ(Game()->state, GameState::Playing);
    EXPECT_EQ(ZavPlayerData::level(), 1);
    // Aim where the bot's planner says, through the pointer, until the level ends.
    for (int shot = 0; shot < 40 && Game()->state == GameState::Playing; ++shot) {
        if (!WaitForShooterBall(*game, 8.0)) break;
        AimChoice aim = AimPlanner::Choose(*Shooter()->currentBall, BallShooter::shooterPos);
        PointerShot(*game, aim.pointer);
        game->RunSeconds(0.2);
    }
    ASSERT_TRUE(game->RunUntil([] { return Game()->state == GameState::LevelWon; }, 20.0))
        << "state " << ToString(Game()->state);
    EXPECT_EQ(ZavPlayerData::level(), 2);
}

TEST(WholeGameTest, ShotsThatAllTurnBackLoseLevelOne) {
    auto game = GameHarness::ThroughLoader();
    ASSERT_TRUE(game->RunUntil([] { return Game()->state == GameState::MainMenu; }, 2.0));
    TapToStart(*game);
    ASSERT_EQ(Game()->state, GameState::Playing);
    int maxMoves = LevelManager::Instance->CurrentLevel->MaxMoves;
    engine::LogCapture log;
    // Sideways at the shooter's height: under the heap, the ball comes down and turns back.
    for (int shot = 0; shot < maxMoves; ++shot) {
        ASSERT_TRUE(WaitForShooterBall(*game, 8.0)) << shot;
        PointerShot(*game, AnglePointer(shot % 2 ? 0.48f : -0.48f));
    }
    ASSERT_TRUE(game->RunUntil([] { return Game()->state == GameState::LevelFailed; }, 20.0))
        << "state " << ToString(Game()->state);
    EXPECT_GE(log.Count("Ball turned back"), maxMoves);
    EXPECT_EQ(ZavPlayerData::level(), 1);
    // Continue on the level-end screen replays the level.
    game->RunSeconds(1.2);
    Tap(*game, ScreenCentre());
    EXPECT_EQ(Game()->state, GameState::Playing);
    EXPECT_EQ(ZavPlayerData::level(), 1);
}
