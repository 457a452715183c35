#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/ui/UiFactory.h"
#include "game/balls/BoxCollector.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/balls/PipeOutputController.h"

using namespace game;
using namespace game::testing;

namespace {

std::vector<std::string> Rows(int rows, char c = 'B') {
    return std::vector<std::string>(rows, std::string(12, c));
}

struct ShooterTest : ::testing::Test {
    void Boot(LevelData level) {
        game = std::make_unique<GameHarness>(std::vector<LevelData>{std::move(level)});
        Game()->StartLevel();
    }
    std::unique_ptr<GameHarness> game;
};

}  // namespace

TEST_F(ShooterTest, AngleAimFollowsThePointerAcrossTheScreen) {
    Boot(MakeLevel(Rows(4), {{BallType::Blue, 5}}, 10));
    ASSERT_TRUE(WaitForShooterBall(*game));
    engine::Vector2 p = AnglePointer(0.25f);
    engine::Input::Script().Press(p);
    game->RunFrames(1);
    engine::Input::Script().MoveTo(p);
    game->RunFrames(1);
    engine::Vector3 aim = Shooter()->aimDirection;
    EXPECT_NEAR(aim.x, 0.7071f, 1e-3);
    EXPECT_NEAR(aim.y, 0.7071f, 1e-3);
    // The aim line: from just behind the shooter to the first obstacle on the way.
    engine::LineRenderer* line = Shooter()->lineRenderer.Get();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), BallShooter::shooterPos + engine::Vector3(0, 0, 0.3f));
    engine::Vector3 end = line->GetPosition(1);
    EXPECT_GT(end.x, 0.5f);
    // Within the ball's width of the 45 degree line from the shooter.
    engine::Vector3 fromStart = end - line->GetPosition(0);
    EXPECT_LT(std::abs(fromStart.x - fromStart.y) / std::sqrt(2.0f), 0.5f);
}

TEST_F(ShooterTest, DirectAimAboveHeightEightAngleAimBelow) {
    Boot(MakeLevel(Rows(4), {{BallType::Blue, 5}}, 10));
    ASSERT_TRUE(WaitForShooterBall(*game));
    engine::Vector3 ball = Shooter()->currentBall->transform()->position();
    struct Case {
        float height;
        bool direct;
    } cases[] = {{9.0f, true}, {7.0f, false}};
    for (const auto& c : cases) {
        // The pointer over the point (3, height) of the backdrop behind the field.
        engine::Camera* camera = engine::Camera::main();
        engine::Vector3 backdrop(3.0f, c.height, 0.75f);
        engine::Vector2 p = ScreenOf(backdrop);
        (void)camera;
        engine::Input::Script().Press(p);
        game->RunFrames(1);
        engine::Input::Script().MoveTo(p);
        game->RunFrames(1);
        engine::Vector3 aim = Shooter()->aimDirection;
        if (c.direct) {
            EXPECT_NEAR(aim.x, 3.0f - ball.x, 0.05f);
            EXPECT_NEAR(aim.y, c.height - ball.y, 0.05f);
            EXPECT_NEAR(aim.z, 0.0f, 1e-4);
        } else {
            EXPECT_NEAR(glm::length(engine::Vector2(aim.x, aim.y)), 1.0f, 1e-4) << "angle aim";
        }
        // Let go far from the shooter's own press rules: cancel by losing focus.
        engine::Input::Script().LoseFocus();
        game->RunFrames(1);
        engine::Input::Script().RegainFocus();
        game->RunFrames(40);
    }
}

TEST_F(ShooterTest, NextBallComesAfterItsDelays) {
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 200}}, 10));
    double playing = engine::Time::timeAsDouble();
    ASSERT_TRUE(WaitForShooterBall(*game));
    EXPECT_NEAR(engine::Time::timeAsDouble() - playing, 1.0, 1.5 / 60);
    Ball* ball = Shooter()->currentBall.Get();
    ball->ShootBall({0, 1, 0});
    ASSERT_TRUE(game->RunUntil([] { return Shooter()->currentBall.Get() == nullptr; }, 2.0));
    double completed = engine::Time::timeAsDouble();
    ASSERT_TRUE(WaitForShooterBall(*game));
    EXPECT_NEAR(engine::Time::timeAsDouble() - completed, 0.5, 1.5 / 60);
}

TEST_F(ShooterTest, WhenEveryBoxWillFillTheNextBallWaitsFiveSecondsMore) {
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 1}}, 10));
    ASSERT_TRUE(WaitForShooterBall(*game));
    engine::LogCapture log;
    // Book a falling ball for the only box, as a cleared ball would.
    PipeOutputController* pipes =
        BallManager::Instance->funnelController->activePipeOutputController.Get();
    ASSERT_NE(pipes, nullptr);
    pipes->collectors.front()->BallCleared(Shooter()->currentBall.Get());
    Shooter()->ShotCompleted();
    double completed = engine::Time::timeAsDouble();
    ASSERT_TRUE(WaitForShooterBall(*game, 7.0));
    EXPECT_TRUE(log.Contains("All Boxes will fill up"));
    EXPECT_NEAR(engine::Time::timeAsDouble() - completed, 5.5, 1.5 / 60);
}

TEST_F(ShooterTest, NoNewBallOnceTheLevelFails) {
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 200}}, 1));
    ASSERT_TRUE(WaitForShooterBall(*game));
    PointerShot(*game, AnglePointer(0.0f));
    ASSERT_TRUE(game->RunUntil([] { return Game()->state == GameState::LevelWillFail; }, 3.0));
    game->RunSeconds(3.0);
    EXPECT_EQ(Game()->state, GameState::LevelFailed);
    EXPECT_EQ(Shooter()->currentBall.Get(), nullptr);
}

TEST_F(ShooterTest, TapBeforeAnyAimShootsNothingAndCostsNoMove) {
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 200}}, 5));
    ASSERT_TRUE(WaitForShooterBall(*game));
    int shots = 0;
    BallShooter::OnBallShot.Subscribe([&] { ++shots; });
    engine::Vector2 p = AnglePointer(0.1f);
    engine::Input::Script().Press(p).Release(p);  // both in one frame
    game->RunFrames(3);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(LevelManager::Instance->moveCounter, 5);
    ASSERT_NE(Shooter()->currentBall.Get(), nullptr);
    EXPECT_EQ(Shooter()->currentBall->state, Ball::BallState::AimingBall)
        << "the ball is still there";
    PointerShot(*game, p);  // an ordinary shot afterwards still works
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(LevelManager::Instance->moveCounter, 4);
}

TEST_F(ShooterTest, PressOnAButtonNeverAims) {
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 200}}, 5));
    ASSERT_TRUE(WaitForShooterBall(*game));
    auto* canvas = engine::ui::CreateCanvas(*game->engine().scenes().activeScene(), "TestCanvas");
    int clicks = 0;
    auto* button = engine::ui::CreateButton(canvas->gameObject(), "Home",
                                            engine::ui::Placement::Centered({1080, 1920}), "HOME");
    button->onClick.Subscribe([&] { ++clicks; });
    game->RunFrames(1);
    int shots = 0;
    BallShooter::OnBallShot.Subscribe([&] { ++shots; });
    PointerShot(*game, AnglePointer(0.2f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(Shooter()->aiming);
}

TEST_F(ShooterTest, LosingFocusPausesAndTheTouchThatResumesDoesNotShoot) {
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 200}}, 5));
    ASSERT_TRUE(WaitForShooterBall(*game));
    int shots = 0;
    BallShooter::OnBallShot.Subscribe([&] { ++shots; });
    engine::Input::Script().LoseFocus();
    game->RunFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    double frozen = engine::Time::timeAsDouble();
    game->RunFrames(30);
    EXPECT_EQ(engine::Time::timeAsDouble(), frozen);
    engine::Input::Script().RegainFocus();
    engine::Vector2 p = AnglePointer(0.1f);
    PointerShot(*game, p);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(shots, 0) << "the touch that brought the game back is not a shot";
    game->RunSeconds(0.6);
    PointerShot(*game, p);
    EXPECT_EQ(shots, 1);
}
