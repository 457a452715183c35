#include <gtest/gtest.h>

#include "BallTestSupport.h"

using namespace game;
using namespace game::testing;

namespace {

// Waits for the shooter's ball, turns it into `type` and shoots it along `direction`.
Ball* Shoot(GameHarness& game, BallType type, engine::Vector3 direction) {
    BallShooter* shooter = BallManager::Instance->ballShooter.Get();
    game.RunUntil([&] { return shooter->currentBall.Get() != nullptr; }, 3.0);
    Ball* ball = shooter->currentBall.Get();
    if (!ball) return nullptr;
    ball->ballType = type;
    ball->SetupBallMaterial(type);
    ball->ShootBall(direction);
    return ball;
}

const std::vector<std::string> kTwoColourRows = {"YYYYYYYYYY", "YYYYYYYYYY", "YYYYYYYYYY",
                                                 "YYYYYYYYYY", "BBBBBBBBBB", "BBBBBBBBBB"};

}  // namespace

TEST(ShotTest, SameColourShotAttachesAndClearsItsGroup) {
    GameHarness game(
        {MakeLevel(kTwoColourRows, {{BallType::Yellow, 10}, {BallType::Blue, 5}}, 10)});
    StartLevel(game, 0.5);
    Ball* ball = Shoot(game, BallType::Blue, {0, 1, 0});
    ASSERT_NE(ball, nullptr);
    engine::Ref<Ball> shot(ball);
    bool attached =
        game.RunUntil([&] { return shot && shot->state != Ball::BallState::ShootingBall; }, 2.0);
    ASSERT_TRUE(attached);
    game.RunSeconds(1.0);
    int blueLeft = 0;
    for (Ball* b : HeapBalls())
        blueLeft += b->ballType == BallType::Blue;
    EXPECT_EQ(blueLeft, 0) << "the whole blue group was taken";
}

TEST(ShotTest, OtherColourShotPlowsInAndStaysInTheHeap) {
    GameHarness game(
        {MakeLevel(kTwoColourRows, {{BallType::Yellow, 10}, {BallType::Blue, 5}}, 10)});
    StartLevel(game, 0.5);
    engine::LogCapture log;
    engine::Ref<Ball> shot(Shoot(game, BallType::Green, {0.2f, 1, 0}));
    ASSERT_TRUE(shot);
    ASSERT_TRUE(game.RunUntil([&] { return shot->state == Ball::BallState::LevelBall; }, 2.0));
    EXPECT_TRUE(log.Contains("PlowIntoBalls"));
    EXPECT_EQ(shot->gameObject()->layer(), 11);
    game.RunSeconds(3.0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(InSlot(shot.Get())) << "a plowed ball joins the heap";
    EXPECT_EQ(shot->state, Ball::BallState::LevelBall);
}

TEST(ShotTest, MissedShotComingDownBelowEightTurnsBack) {
    GameHarness game({MakeLevel({"......Y"}, {{BallType::Yellow, 1}}, 10)});
    StartLevel(game, 0.5);
    engine::LogCapture log;
    BallShooter* shooter = BallManager::Instance->ballShooter.Get();
    ASSERT_TRUE(game.RunUntil([&] { return shooter->currentBall.Get() != nullptr; }, 3.0));
    engine::Ref<Ball> shot(shooter->currentBall.Get());
    shot->ShootBall({0, -1, 0});  // straight down, away from everything
    ASSERT_TRUE(
        game.RunUntil([&] { return !shot || shot->state == Ball::BallState::ClearedBall; }, 1.0));
    EXPECT_TRUE(log.Contains("Ball turned back"));
    EXPECT_EQ(shooter->currentBall.Get(), nullptr);
}

TEST(ShotTest, TurnBackNeedsDownwardFlightBelowEight) {
    GameHarness game({MakeLevel({"......Y"}, {{BallType::Yellow, 1}}, 10)});
    StartLevel(game, 0.5);
    BallShooter* shooter = BallManager::Instance->ballShooter.Get();
    ASSERT_TRUE(game.RunUntil([&] { return shooter->currentBall.Get() != nullptr; }, 3.0));
    Ball* ball = shooter->currentBall.Get();
    struct Case {
        engine::Vector3 position, velocity;
        bool turnsBack;
    } cases[] = {
        {{0, 7.5f, -1}, {0, -5, 0}, true},
        {{0, 8.5f, -1}, {0, -5, 0}, false},
        {{0, 7.5f, -1}, {10, -2, 0}, false},  // about 11 degrees down: not steep enough
        {{0, 7.5f, -1}, {10, -4, 0}, true},   // about 22 degrees down
    };
    for (const auto& c : cases) {
        ball->state = Ball::BallState::ShootingBall;
        ball->rb()->SetKinematic(true);  // hold it where the case puts it
        ball->transform()->SetPosition(c.position);
        ball->rb()->SetPosition(c.position);
        ball->rb()->SetKinematic(false);
        ball->rb()->SetVelocity(c.velocity);
        ball->Update();
        EXPECT_EQ(ball->state == Ball::BallState::ClearedBall, c.turnsBack)
            << c.position.y << " " << c.velocity.x << "," << c.velocity.y;
        ball->gameObject()->SetLayer(7);
    }
}
