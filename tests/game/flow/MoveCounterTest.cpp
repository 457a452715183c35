#include <gtest/gtest.h>

#include "CounterSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/balls/BallShooter.h"
#include "game/flow/LevelManager.h"

using namespace game;
using namespace game::testing;

// The game's HUD lays the counter out in its top bar, clear of the shooter and the funnel.
TEST(MoveCounterTest, ShowsTheLevelsMovesInTheTopBar) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}}, 6)});
    Game()->StartLevel();
    game.RunFrames(2);
    MoveCounter* counter = Moves();
    EXPECT_EQ(counter->moveCounterLabel->text(), "6");
    EXPECT_TRUE(counter->gameObject()->activeInHierarchy());
    EXPECT_FALSE(counter->followShooter);
    engine::Vector3 at = counter->transform()->position();
    engine::Vector3 shooter = engine::Camera::main()->WorldToScreenPoint(BallShooter::shooterPos);
    EXPECT_GT(at.y, shooter.y + engine::Screen::height() * 0.3f);
    EXPECT_LT(at.y, float(engine::Screen::height()));
}

TEST(MoveCounterTest, EveryShotRelabelsAndBouncesTheCounter) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}}, 6)});
    Game()->StartLevel();
    game.RunFrames(2);
    MoveCounter* counter = Moves();
    engine::Transform* label = counter->moveCounterLabel->transform();
    const float rest = counter->startPos.y;

    LevelManager::Instance->UpdateMoveCounter();  // what a released shot does
    EXPECT_EQ(counter->moveCounterLabel->text(), "5");
    EXPECT_TRUE(counter->parameters.Animate);
    engine::TweenSequence bounce = counter->bounceSequence;
    EXPECT_TRUE(bounce.IsActive());
    game.RunSeconds(counter->duration / 2);
    EXPECT_NEAR(label->position().y, counter->bounceHeight(), 0.5f);

    LevelManager::Instance->UpdateMoveCounter();  // a shot during the bounce: no new bounce
    EXPECT_EQ(counter->moveCounterLabel->text(), "4");
    EXPECT_EQ(counter->bounceSequence, bounce);
    game.RunSeconds(counter->duration);
    EXPECT_FLOAT_EQ(label->position().y, rest);
    EXPECT_FALSE(counter->bounceSequence.IsActive());

    // Shown again (a restart) it reads the level's moves, without a bounce.
    Game()->RestartLevel();
    EXPECT_EQ(counter->moveCounterLabel->text(), "6");
    EXPECT_FALSE(counter->bounceSequence.IsActive());
}
