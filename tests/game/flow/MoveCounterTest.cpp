#include <gtest/gtest.h>

#include "CounterSupport.h"
#include "engine/render/Camera.h"
#include "game/balls/BallShooter.h"
#include "game/flow/LevelManager.h"

using namespace game;
using namespace game::testing;

TEST(MoveCounterTest, ShowsTheLevelsMovesUnderTheShooter) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}}, 6)});
    Game()->StartLevel();
    game.RunFrames(2);
    MoveCounter* counter = Moves();
    EXPECT_EQ(counter->moveCounterLabel->text(), "6");
    EXPECT_TRUE(counter->gameObject()->activeInHierarchy());

    engine::Vector3 expected = engine::Camera::main()->WorldToScreenPoint(
        BallShooter::shooterPos - engine::Vector3(0, MoveCounter::kBelowShooter, 0));
    engine::Vector3 at = counter->transform()->position();
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(counter->startPos, at);
    // Under the shooter: lower on the screen than the shooter itself, inside the window.
    engine::Vector3 shooter = engine::Camera::main()->WorldToScreenPoint(BallShooter::shooterPos);
    EXPECT_LT(at.y, shooter.y);
    EXPECT_GT(at.y, 0.0f);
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
