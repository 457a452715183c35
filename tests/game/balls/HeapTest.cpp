/*
 * Checks the heap as a physical pile: that a full one comes to rest, that a chain takes just the
 * connected balls of its colour, and that the balls above a cleared hole drop and settle again.
 * Each test builds a level from rows of letters, the last row lying at the bottom, and lets it
 * land first. Positions are then recorded and compared after more simulated time.
 */
#include <gtest/gtest.h>

#include <map>

#include "BallTestSupport.h"

using namespace game;
using namespace game::testing;

namespace {

// A 14 x 22 picture in stripes of four colours: 308 positions, capped at 300.
std::vector<std::string> StripedRows() {
    std::vector<std::string> rows;
    const char colours[] = {'Y', 'P', 'B', 'G'};
    // Three rows share a colour before the next one starts, and after twelve rows the pattern
    // begins again.
    for (int r = 0; r < 22; ++r)
        rows.push_back(std::string(14, colours[(r / 3) % 4]));
    return rows;
}

}  // namespace

TEST(HeapTest, ThreeHundredBallsSettleAndStayPut) {
    GameHarness game(
        {MakeLevel(StripedRows(),
                   {{BallType::Yellow, 10}, {BallType::Pink, 10}, {BallType::Blue, 10}}, 20, 300)});
    StartLevel(game, 2.0);
    std::vector<Ball*> heap = HeapBalls();
    ASSERT_EQ(heap.size(), 300u);
    std::map<Ball*, engine::Vector3> settled;
    // Recorded after two seconds of landing, so the ten seconds that follow measure only creep or
    // jitter in a pile that should be at rest.
    for (Ball* ball : heap)
        settled[ball] = ball->transform()->position();
    game.RunSeconds(10.0);
    float worst = 0;
    for (Ball* ball : heap) {
        worst = std::max(worst, glm::distance(settled[ball], ball->transform()->position()));
        EXPECT_TRUE(InSlot(ball)) << ball->gameObject()->name();
    }
    EXPECT_LE(worst, 0.1f);
}

TEST(HeapTest, ChainClearsWholeGroupOnlyAndItFallsOutOfTheField) {
    // A blue block in yellow, and a lone blue ball far away that is not connected.
    std::vector<std::string> rows = {"YYYYYYYYYY", "YYYYYYYYYY", "YYYBBBBYYY", "YYYBBBBYYY",
                                     "YYYBBBBYYY", "YYYYYYYYYY", "YYYYYYYYYB", "YYYYYYYYYY"};
    GameHarness game({MakeLevel(rows, {{BallType::Yellow, 10}, {BallType::Blue, 5}}, 10)});
    StartLevel(game, 1.0);
    std::vector<Ball*> heap = HeapBalls();
    // The block fills rows three to five and the lone ball sits in row seven, so height alone
    // tells them apart.
    Ball* start = nullptr;  // the highest blue ball belongs to the block
    for (Ball* b : heap)
        if (b->ballType == BallType::Blue &&
            (!start || b->transform()->position().y > start->transform()->position().y))
            start = b;
    ASSERT_NE(start, nullptr);
    BallManager::Instance->TryTriggerCombo(start);
    std::vector<Ball*> blues;
    // Searches the scene instead of the heap list, so the counts don't depend on whether chained
    // balls are still listed there.
    for (Ball* b : AllBalls(game.engine()))
        if (b->ballType == BallType::Blue) blues.push_back(b);
    int chained = 0, lone = 0;
    // The conditional picks which counter to raise. No frame has run since the trigger, so the
    // whole group must be marked at once.
    for (Ball* b : blues)
        (b->willFall ? chained : lone)++;
    // Four columns by three rows make twelve.
    EXPECT_EQ(chained, 12);
    EXPECT_EQ(lone, 1) << "the unconnected blue ball stays";
    for (Ball* b : AllBalls(game.engine())) {
        if (b->ballType == BallType::Yellow) {
            EXPECT_FALSE(b->willFall);
        }
    }
    game.RunSeconds(0.3);  // 0.2 + 0.8 * 12/150 = 0.264 s of combo
    // Balls may be destroyed while they fall, and a plain pointer would then dangle. A reference
    // that has gone empty counts as having left the field.
    std::vector<engine::Ref<Ball>> cleared;
    for (Ball* b : blues)
        if (b->willFall) {
            EXPECT_EQ(b->state, Ball::BallState::ClearedBall);
            cleared.emplace_back(b);
        }
    game.RunSeconds(2.7);
    for (auto& ref : cleared) {
        if (Ball* b = ref.Get()) {
            EXPECT_LT(b->transform()->position().y, Field::kFloorTopY) << b->gameObject()->name();
        }
    }
}

TEST(HeapTest, BallsAboveAClearedHoleFallIntoItAndSettleAgain) {
    std::vector<std::string> rows = {"YYYYYYYY", "YYYYYYYY", "YYYYYYYY", "YYYYYYYY",
                                     "YYYYYYYY", "YYYYYYYY", "BBBBBBBB", "BBBBBBBB"};
    GameHarness game({MakeLevel(rows, {{BallType::Yellow, 10}, {BallType::Blue, 5}}, 10)});
    StartLevel(game, 1.0);
    float topBefore = 0;
    for (Ball* b : HeapBalls())
        topBefore = std::max(topBefore, b->transform()->position().y);
    // The blue balls fill the two bottom rows as one connected group, so any of them can start the
    // chain.
    BallManager::Instance->TryTriggerCombo(FirstOfColour(BallType::Blue, HeapBalls()));
    game.RunSeconds(3.0);
    std::vector<Ball*> heap = HeapBalls();
    // The lowest height starts far above the pile, so the first ball replaces it.
    float topAfter = 0, lowest = 100;
    for (Ball* b : heap) {
        topAfter = std::max(topAfter, b->transform()->position().y);
        lowest = std::min(lowest, b->transform()->position().y);
    }
    EXPECT_LT(topAfter, topBefore - 1.3f) << "two rows' worth of height is gone";
    EXPECT_LT(lowest, Field::kFloorTopY + 0.6f) << "the yellow balls reached the floor";
    for (Ball* b : heap)  // held in the heap's plane: no ball leans on the glass or back wall
        EXPECT_NEAR(b->transform()->position().z, Field::kPlaneZ, 1e-4f);
    // A second record, taken after the drop: the pile must come to rest again, not just fall.
    std::map<Ball*, engine::Vector3> settled;
    for (Ball* b : heap)
        settled[b] = b->transform()->position();
    game.RunSeconds(3.0);
    for (Ball* b : heap)
        EXPECT_LE(glm::distance(settled[b], b->transform()->position()), 0.1f);
}
