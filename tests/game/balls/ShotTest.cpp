#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "BallTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/RenderMaterials.h"
#include "game/levels/ColorManager.h"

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
    // It stopped short of the group, under the floor's top: it goes with the chain it started.
    EXPECT_TRUE(!shot || shot->state == Ball::BallState::ClearedBall);
}

// The preview stops the shot at the first step where either of the ball's own tests fires: a
// ball of its colour within the shot reach, or anything within the plough reach, whichever of
// the two reaches is the wider.
TEST(ShotTest, PreviewStopsWhereTheBallsOwnReachFirstMeetsTheHeap) {
    GameHarness game(
        {MakeLevel(kTwoColourRows, {{BallType::Yellow, 10}, {BallType::Blue, 5}}, 10)});
    StartLevel(game, 0.5);
    BallManager& manager = *BallManager::Instance;
    BallShooter* shooter = manager.ballShooter.Get();
    ASSERT_TRUE(game.RunUntil([&] { return shooter->currentBall.Get() != nullptr; }, 3.0));
    Ball& ball = *shooter->currentBall;
    struct Case {
        BallType colour;
        float shootReach, ploughReach;
        bool matches;
        float stopsAt;  // centre distance to the nearest heap ball (radius 0.5)
    } cases[] = {
        {BallType::Blue, 1.5f, 1.0f, true, 2.0f},
        {BallType::Green, 1.5f, 1.0f, false, 1.5f},
        {BallType::Green, 0.6f, 2.0f, false, 2.5f},
        {BallType::Blue, 0.6f, 2.0f, false, 2.5f},
    };
    for (const Case& c : cases) {
        ball.ballType = c.colour;
        manager.shootDetectionRadius = c.shootReach;
        manager.collisionRadius = c.ploughReach;
        auto preview =
            BallShooter::PreviewShot(ball, BallShooter::shooterPos, engine::Vector3(0, 1, 0));
        ASSERT_TRUE(preview);
        float nearest = 1e9f;
        for (Ball* heapBall : HeapBalls())
            nearest = std::min(
                nearest, glm::distance(preview->stopPoint, heapBall->transform()->position()));
        std::string what = std::string(BallTypeName(c.colour)) + " with reaches " +
                           std::to_string(c.shootReach) + " / " + std::to_string(c.ploughReach);
        EXPECT_EQ(preview->matches, c.matches) << what;
        EXPECT_LE(nearest, c.stopsAt + 1e-3f) << what;
        EXPECT_GT(nearest, c.stopsAt - 0.1f - 1e-3f) << what << ": stopped a step late";
    }
}

// After every kind of shot (a match that clears, a plough, far to the side) no ball in the play
// field moves further from one frame to the next than its speed allows (the plough's half-unit
// press included): nothing is lifted to a place it never travelled. (Below the field the boxes
// hand their balls on to their pipes, which is where a ball is meant to jump.)
TEST(ShotTest, EveryBallsPathIsContinuous) {
    GameHarness game(
        {MakeLevel(kTwoColourRows, {{BallType::Yellow, 200}, {BallType::Blue, 200}}, 100)});
    StartLevel(game, 0.5);
    const float kFieldBottomY = Field::ShooterPosition().y - 1.0f;
    struct Seen {
        engine::Vector3 position;
        float speed;
    };
    std::map<const Ball*, Seen> last;
    float worstExcess = -1e9f;
    std::string worstWhat;
    auto watch = [&](const char* what) {
        for (int frame = 0; frame < 90; ++frame) {
            game.RunFrames(1);
            float dt = engine::Time::deltaTime();
            std::map<const Ball*, Seen> now;
            for (Ball* ball : AllBalls(game.engine())) {
                Seen seen{ball->transform()->position(), glm::length(ball->rb()->velocity())};
                auto it = last.find(ball);
                if (it != last.end() && it->second.position.y > kFieldBottomY) {
                    float allowed = std::max(it->second.speed, seen.speed) * dt * 1.25f + 0.6f;
                    float excess = glm::distance(seen.position, it->second.position) - allowed;
                    if (excess > worstExcess) worstExcess = excess, worstWhat = what;
                }
                now[ball] = seen;
            }
            last = std::move(now);
        }
    };
    struct Shot {
        BallType type;
        engine::Vector3 direction;
        const char* what;
    } shots[] = {{BallType::Blue, {0, 1, 0}, "match straight up"},
                 {BallType::Yellow, {0.1f, 1, 0}, "plough"},
                 {BallType::Blue, {-0.5f, 1, 0}, "match to the left"},
                 {BallType::Green, {0.6f, 1, 0}, "plough to the right"},
                 {BallType::Yellow, {-0.2f, 1, 0}, "match after the clear"},
                 {BallType::Blue, {0.3f, 1, 0}, "late match"}};
    for (const Shot& shot : shots) {
        ASSERT_NE(Shoot(game, shot.type, shot.direction), nullptr) << shot.what;
        watch(shot.what);
    }
    EXPECT_LE(worstExcess, 0.0f) << "a ball jumped " << worstExcess << " further than its speed "
                                 << "allows after: " << worstWhat;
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

// Ploughs come up into the heap through the floor: at the shipped shot speed they make their
// way in rather than being sent out for want of room. BALLFALL_SHOT_SPEED measures another.
TEST(ShotTest, PloughsFromBelowMakeTheirWayIntoTheHeap) {
    GameHarness game({MakeLevel(std::vector<std::string>(8, std::string(14, 'B')),
                                {{BallType::Blue, 300}, {BallType::Green, 100}}, 100)});
    StartLevel(game, 0.5);
    if (const char* speed = std::getenv("BALLFALL_SHOT_SPEED"))
        BallManager::Instance->maxVelocity = std::stof(speed);
    engine::LogCapture log;
    const float aims[] = {-0.6f, -0.35f, -0.15f, 0.0f, 0.1f, 0.3f, 0.5f, 0.7f};
    const BallType colours[] = {BallType::Green, BallType::Yellow, BallType::Pink,
                                BallType::Purple};
    int shots = 0;
    for (float x : aims) {
        ASSERT_TRUE(Shoot(game, colours[shots++ % 4], {x, 1, 0}));
        game.RunSeconds(1.2);
    }
    int sentOut = log.Count("Ball found no room in the heap");
    if (std::getenv("BALLFALL_SHOT_SPEED")) std::printf("ploughs sent out: %d of 8\n", sentOut);
    EXPECT_LE(sentOut, 1);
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

// The ball waiting in the shooter is drawn over the funnel's tinted glass, in its own colour;
// once shot it draws with the heap's shared material again.
TEST(ShotTest, TheWaitingBallShowsItsTrueColourOverTheGlass) {
    GameHarness game(
        {MakeLevel(kTwoColourRows, {{BallType::Yellow, 10}, {BallType::Blue, 5}}, 10)});
    StartLevel(game, 0.5);
    BallShooter* shooter = BallManager::Instance->ballShooter.Get();
    ASSERT_TRUE(game.RunUntil([&] { return shooter->currentBall.Get() != nullptr; }, 3.0));
    Ball* ball = shooter->currentBall.Get();
    const auto& waiting = ball->meshRenderer()->sharedMaterial();
    const auto shared =
        RenderMaterialFor(ColorManager::Instance->GetMaterialForType(ball->ballType));
    ASSERT_NE(waiting, nullptr);
    EXPECT_NE(waiting, shared);
    EXPECT_EQ(waiting->GetColor("_Color"), shared->GetColor("_Color"));
    int glassQueue = 0;
    for (engine::MeshRenderer* r :
         game.engine().scenes().activeScene()->FindObjectsOfType<engine::MeshRenderer>())
        if (r != ball->meshRenderer() && r->sharedMaterial() &&
            r->sharedMaterial()->isTransparent())
            glassQueue = std::max(glassQueue, r->sharedMaterial()->renderQueue());
    EXPECT_GE(glassQueue, 3000) << "the funnel and the box glass are see-through";
    EXPECT_GT(waiting->renderQueue(), glassQueue);
    ball->ShootBall({0, 1, 0});
    EXPECT_EQ(ball->meshRenderer()->sharedMaterial(), shared);
}
