/*
 * Plays single levels with a scripted pointer and checks how the shooter aims, marks its target,
 * spends moves and brings up the next ball. A test first calls Boot, which builds the harness and
 * starts the level, then waits for a ball at the shooter before it sends input. Scripted input is
 * taken up as frames run, so presses and moves alternate with RunFrames. Results are read back
 * from the shooter, the level manager and the game state, and delays are measured in game time.
 */
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiFactory.h"
#include "game/balls/BoxCollector.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/balls/PipeOutputController.h"
#include "game/core/FieldLayout.h"

using namespace game;
using namespace game::testing;

namespace {

// Each row is the same 12 characters, so the whole heap has one colour and a test knows the type
// of whichever ball a shot meets. Rows(4) gives 48 balls.
std::vector<std::string> Rows(int rows, char c = 'B') {
    return std::vector<std::string>(rows, std::string(12, c));
}

struct ShooterTest : ::testing::Test {
    void Boot(LevelData level) {
        game = std::make_unique<GameHarness>(std::vector<LevelData>{std::move(level)});
        Game()->StartLevel();
    }
    // Empty until Boot runs, because each test brings its own level to build the harness from.
    std::unique_ptr<GameHarness> game;
};

}  // namespace

TEST_F(ShooterTest, AngleAimFollowsThePointerAcrossTheScreen) {
    Boot(MakeLevel(Rows(4), {{BallType::Blue, 5}}, 10));
    ASSERT_TRUE(WaitForShooterBall(*game));
    // A quarter to the right stands for 45 degrees from straight up, hence the expected sine and
    // cosine of 0.7071 below.
    engine::Vector2 p = AnglePointer(0.25f);
    engine::Input::Script().Press(p);
    game->RunFrames(1);
    engine::Input::Script().MoveTo(p);
    game->RunFrames(1);
    engine::Vector3 aim = Shooter()->aimDirection;
    EXPECT_NEAR(aim.x, 0.7071f, 1e-3);
    EXPECT_NEAR(aim.y, 0.7071f, 1e-3);
    // The aim line: from just behind the shooter to the first obstacle on the way.
    ASSERT_EQ(Shooter()->lineRenderer->positionCount(), 2);
    const auto& preview = Shooter()->aimPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->lineStart, BallShooter::shooterPos + engine::Vector3(0, 0, 0.3f));
    engine::Vector3 end = preview->lineEnd;
    // Rules out a line that collapsed onto its start, which would pass the distance check below.
    EXPECT_GT(end.x, 0.5f);
    // Within the ball's reach of the 45 degree line from the shooter (it ends where the ball
    // meets the first heap ball in its way).
    engine::Vector3 fromStart = end - preview->lineStart;
    // The distance of a point (x, y) from the line y = x is |x - y| / sqrt(2). An end offset of
    // (3, 2) gives 0.71 and passes; (3, 1.9) gives 0.78 and fails.
    EXPECT_LT(std::abs(fromStart.x - fromStart.y) / std::sqrt(2.0f), 0.75f);
}

// The aim line marks the ball the shot will touch: a ring in the shot's colour over a ball of
// its colour, a neutral one where it will plough. Both are drawn in front of the field's glass.
TEST_F(ShooterTest, AimRingMarksTheTouchedBallAndWhetherItMatches) {
    // The box asks for 200 balls and the heap holds 48, so it cannot fill up between the two
    // cases.
    Boot(MakeLevel(Rows(4), {{BallType::Blue, 200}}, 10));
    struct Case {
        BallType shot;
        bool matches;
    } cases[] = {{BallType::Yellow, false}, {BallType::Blue, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WaitForShooterBall(*game));
        Ball* ball = Shooter()->currentBall.Get();
        // Type and material have to change together: the match is judged by the type, while the
        // expected ring colour is read from the material.
        ball->ballType = c.shot;
        ball->SetupBallMaterial(c.shot);
        engine::Vector2 p = AnglePointer(0.02f);
        engine::Input::Script().Press(p);
        game->RunFrames(1);
        engine::Input::Script().MoveTo(p);
        game->RunFrames(1);
        const auto& preview = Shooter()->aimPreview();
        ASSERT_TRUE(preview);
        ASSERT_NE(preview->touched, nullptr);
        EXPECT_EQ(preview->matches, c.matches);
        EXPECT_EQ(preview->touched->ballType, BallType::Blue);
        engine::LineRenderer* ring = Shooter()->targetRing.Get();
        ASSERT_GT(ring->positionCount(), 8);
        engine::Color expected = c.matches ? ball->meshRenderer()->sharedMaterial()->color()
                                           : Shooter()->neutralRingColor;
        EXPECT_NEAR(ring->startColor.r, expected.r, 1e-4);
        EXPECT_NEAR(ring->startColor.b, expected.b, 1e-4);
        for (int i = 0; i < ring->positionCount(); ++i)
            EXPECT_LT(ring->GetPosition(i).z, Field::kGlassZ) << "drawn in front of the glass";
        // On screen the ring sits round the touched ball.
        engine::Vector2 centre = ScreenOf(preview->touched->transform()->position());
        // The first ring point serves as the rim. If half a world unit covers 40 pixels, the rim
        // must lie more than 40 and less than 64 pixels from the ball's centre.
        engine::Vector2 rim = ScreenOf(ring->GetPosition(0));
        float ballPixels = glm::distance(
            centre,
            ScreenOf(preview->touched->transform()->position() + engine::Vector3(0.5f, 0, 0)));
        EXPECT_GT(glm::distance(centre, rim), ballPixels);
        EXPECT_LT(glm::distance(centre, rim), ballPixels * 1.6f);
        // The shot also uses up the altered ball, so the next case waits for a new one and sets
        // its type afresh.
        PointerShot(*game, p);
        game->RunSeconds(1.0);
        EXPECT_EQ(ring->positionCount(), 0) << "the ring goes with the shot";
    }
}

TEST_F(ShooterTest, DirectAimAboveHeightEightAngleAimBelow) {
    Boot(MakeLevel(Rows(4), {{BallType::Blue, 5}}, 10));
    ASSERT_TRUE(WaitForShooterBall(*game));
    engine::Vector3 ball = Shooter()->currentBall->transform()->position();
    // One unit either side of height 8, where the aiming mode switches.
    struct Case {
        float height;
        bool direct;
    } cases[] = {{9.0f, true}, {7.0f, false}};
    for (const auto& c : cases) {
        // The pointer over the point (3, height) of the backdrop behind the field.
        engine::Camera* camera = engine::Camera::main();
        engine::Vector3 backdrop(3.0f, c.height, 0.75f);
        // Projecting a known world point to pixels makes the shooter map the pointer back to that
        // same point, so the expected aim can be worked out from world coordinates.
        engine::Vector2 p = ScreenOf(backdrop);
        (void)camera;
        engine::Input::Script().Press(p);
        game->RunFrames(1);
        engine::Input::Script().MoveTo(p);
        game->RunFrames(1);
        engine::Vector3 aim = Shooter()->aimDirection;
        if (c.direct) {
            // Direct aim keeps the full offset from ball to pointer and is not normalised: with
            // the ball at x 0, aim.x would be 3. Angle aim has length 1, which tells the two modes
            // apart.
            EXPECT_NEAR(aim.x, 3.0f - ball.x, 0.05f);
            EXPECT_NEAR(aim.y, c.height - ball.y, 0.05f);
            // The pointed-at spot lies at z 0.75, yet the aim must stay flat in the plane of play.
            EXPECT_NEAR(aim.z, 0.0f, 1e-4);
        } else {
            EXPECT_NEAR(glm::length(engine::Vector2(aim.x, aim.y)), 1.0f, 1e-4) << "angle aim";
        }
        // Let go far from the shooter's own press rules: cancel by losing focus.
        engine::Input::Script().LoseFocus();
        game->RunFrames(1);
        engine::Input::Script().RegainFocus();
        // About 0.67 s at 60 frames a second. A touch right after focus returns is not taken as a
        // shot, so the next case has to press later than that.
        game->RunFrames(40);
    }
}

TEST_F(ShooterTest, NextBallComesAfterItsDelays) {
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 200}}, 10));
    double playing = engine::Time::timeAsDouble();
    ASSERT_TRUE(WaitForShooterBall(*game));
    // The first ball is due one second after the start. The tolerance is a frame and a half, 0.025
    // s, because a ball can appear only when a frame runs.
    EXPECT_NEAR(engine::Time::timeAsDouble() - playing, 1.0, 1.5 / 60);
    Ball* ball = Shooter()->currentBall.Get();
    // Shooting the ball directly leaves pointer and aiming out of the timing. The shot counts as
    // over once the shooter's current ball is null, and the half second runs from there.
    ball->ShootBall({0, 1, 0});
    ASSERT_TRUE(game->RunUntil([] { return Shooter()->currentBall.Get() == nullptr; }, 2.0));
    double completed = engine::Time::timeAsDouble();
    ASSERT_TRUE(WaitForShooterBall(*game));
    EXPECT_NEAR(engine::Time::timeAsDouble() - completed, 0.5, 1.5 / 60);
}

TEST_F(ShooterTest, WhenEveryBoxWillFillTheNextBallWaitsFiveSecondsMore) {
    // The box needs a single ball, so one booking is enough to make it a box that will fill.
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 1}}, 10));
    ASSERT_TRUE(WaitForShooterBall(*game));
    engine::LogCapture log;
    // Book a falling ball for the only box, as a cleared ball would.
    PipeOutputController* pipes =
        BallManager::Instance->funnelController->activePipeOutputController.Get();
    ASSERT_NE(pipes, nullptr);
    pipes->collectors.front()->BallCleared(Shooter()->currentBall.Get());
    // Ends the shot by hand, with no ball in flight, so that the booking above is the sole reason
    // for a longer wait.
    Shooter()->ShotCompleted();
    double completed = engine::Time::timeAsDouble();
    // The expected wait is the usual 0.5 s plus 5 s, so the limit of 7 s leaves room for it.
    ASSERT_TRUE(WaitForShooterBall(*game, 7.0));
    EXPECT_TRUE(log.Contains("All Boxes will fill up"));
    EXPECT_NEAR(engine::Time::timeAsDouble() - completed, 5.5, 1.5 / 60);
}

TEST_F(ShooterTest, NoNewBallOnceTheLevelFails) {
    // With a single move, the first shot decides the level.
    Boot(MakeLevel(Rows(6), {{BallType::Blue, 200}}, 1));
    ASSERT_TRUE(WaitForShooterBall(*game));
    PointerShot(*game, AnglePointer(0.0f));
    ASSERT_TRUE(game->RunUntil([] { return Game()->state == GameState::LevelWillFail; }, 3.0));
    // Far longer than the normal delay of half a second, so a ball that was still on its way would
    // have turned up.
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
    // With press and release in the same frame there is never a frame with the pointer held, so no
    // aim exists when the release arrives.
    engine::Input::Script().Press(p).Release(p);  // both in one frame
    game->RunFrames(3);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(LevelManager::Instance->moveCounter, 5);
    ASSERT_NE(Shooter()->currentBall.Get(), nullptr);
    EXPECT_EQ(Shooter()->currentBall->state, Ball::BallState::AimingBall)
        << "the ball is still there";
    // Uses the same point as the tap, which shows that the missing aim stopped the tap and not the
    // place.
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
    // The click proves that the gesture reached the button. Without this check, zero shots could
    // also mean that the pointer did nothing.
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
    // Exact equality is intended: at time scale 0 a frame adds nothing to game time.
    EXPECT_EQ(engine::Time::timeAsDouble(), frozen);
    engine::Input::Script().RegainFocus();
    engine::Vector2 p = AnglePointer(0.1f);
    // No frame runs between regaining focus and this press, so this gesture is the one that
    // resumes the game: the time scale is back at 1 while the shot count stays 0.
    PointerShot(*game, p);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(shots, 0) << "the touch that brought the game back is not a shot";
    // After 0.6 s the same gesture does shoot, so resuming holds back shots for a short while and
    // not for good.
    game->RunSeconds(0.6);
    PointerShot(*game, p);
    EXPECT_EQ(shots, 1);
}
