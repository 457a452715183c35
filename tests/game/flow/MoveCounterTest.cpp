#include <gtest/gtest.h>

#include <algorithm>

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

// The last move warns: the number turns red and the badge pulses; once the moves change (the
// last shot, or a restart) it reads as before and rests at its own size.
TEST(MoveCounterTest, TheLastMoveTurnsRedAndPulses) {
    GameHarness game({GoalLevel({{BallType::Yellow, 10}}, 3)});
    Game()->StartLevel();
    game.RunFrames(2);
    MoveCounter* counter = Moves();
    const engine::Color rest = counter->moveCounterLabel->color;
    LevelManager::Instance->UpdateMoveCounter();
    game.RunSeconds(0.5);
    EXPECT_FALSE(counter->warningLastMove()) << "2 left";
    EXPECT_FLOAT_EQ(counter->transform()->localScale().x, 1.0f);

    LevelManager::Instance->UpdateMoveCounter();
    EXPECT_EQ(counter->moveCounterLabel->text(), "1");
    EXPECT_TRUE(counter->warningLastMove());
    EXPECT_EQ(counter->moveCounterLabel->color, MoveCounter::kLastMoveColor);
    float smallest = 10, largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames(1);
        smallest = std::min(smallest, counter->transform()->localScale().x);
        largest = std::max(largest, counter->transform()->localScale().x);
    }
    EXPECT_GT(largest, 1.08f) << "it pulses";
    EXPECT_LT(smallest, 1.04f) << "and comes back";

    Game()->RestartLevel();
    game.RunFrames(2);
    EXPECT_FALSE(counter->warningLastMove());
    EXPECT_EQ(counter->moveCounterLabel->color, rest);
    EXPECT_FLOAT_EQ(counter->transform()->localScale().x, 1.0f);
}
