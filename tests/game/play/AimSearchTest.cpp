#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/core/Engine.h"
#include "game/bot/AimPlanner.h"
#include "game/bot/AimSearch.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/ZavPlayerData.h"

using namespace game;
using namespace game::testing;

namespace {

// Shipped level 30, its heap landed and resting, a ball waiting in the shooter.
struct RestingLevel30 {
    GameHarness game{{}, {.seed = 7}};
    Ball* ball = nullptr;
    RestingLevel30() {
        ZavPlayerData::SetLevel(30);
        ZavGameManager::Instance->StartLevel();
        game.RunSeconds(4);
        if (WaitForShooterBall(game, 5)) ball = Shooter()->currentBall.Get();
    }
};

}  // namespace

// Spread over frames (each with its own neighbour lookups), the search ends on the aim the
// one-frame search picks, however its aims are shared out (one a frame, a few, the bot's).
TEST(AimSearchTest, SpreadSearchChoosesAsTheOneFrameSearchOnAStillHeap) {
    RestingLevel30 level;
    ASSERT_NE(level.ball, nullptr);
    const AimChoice whole = AimPlanner::Choose(*level.ball, BallShooter::shooterPos);
    ASSERT_GT(whole.score, 1) << "level 30's heap has a chain to find";
    for (int frames : {1000, 17, AutoPlayer::kFramesPerGesture}) {
        SCOPED_TRACE(frames);
        AimSearch search;
        search.Begin(*level.ball, BallShooter::shooterPos);
        const int budget = search.AimsPerFrameWithin(frames);
        const std::size_t aims = search.aimsLeft();
        int played = 0;
        while (!search.Advance(budget)) {
            ASSERT_TRUE(search.IsFor(*level.ball));
            ASSERT_LT(++played, 1000);
        }
        EXPECT_EQ(played + 1, static_cast<int>((aims + budget - 1) / budget));
        EXPECT_LE(played + 1, frames);
        EXPECT_TRUE(search.done());
        EXPECT_EQ(search.best().pointer, whole.pointer);
        EXPECT_EQ(search.best().direction, whole.direction);
        EXPECT_EQ(search.best().score, whole.score);
    }
}

// A search whose ball was shot or went away mid-search ends, and the next ball's search starts
// from nothing.
TEST(AimSearchTest, SearchEndsWhenItsBallIsShotOrGoesAway) {
    RestingLevel30 level;
    ASSERT_NE(level.ball, nullptr);
    AimSearch search;
    search.Begin(*level.ball, BallShooter::shooterPos);
    ASSERT_FALSE(search.Advance(3));

    PointerShot(level.game, AnglePointer(0));
    ASSERT_NE(level.ball->state, Ball::BallState::AimingBall);
    EXPECT_FALSE(search.IsFor(*level.ball));
    EXPECT_FALSE(search.Advance(1000)) << "a shot ball is not searched for";
    EXPECT_FALSE(search.done());
    EXPECT_EQ(search.best().score, -1);

    ASSERT_TRUE(WaitForShooterBall(level.game, 8));
    Ball* next = Shooter()->currentBall.Get();
    search.Begin(*next, BallShooter::shooterPos);
    ASSERT_FALSE(search.Advance(3));
    engine::Destroy(next);
    level.game.RunFrames(1);
    EXPECT_FALSE(search.Advance(1000)) << "a destroyed ball is not searched for";
    EXPECT_FALSE(search.done());
}
