/*
 * Pours a whole heap of 300 balls through the funnel and checks where each one ends up. A case
 * lists the boxes and the balls; the test lays the balls out as a still heap, clears five a frame
 * in shuffled order and runs the engine for 1200 frames. Two event subscriptions note the frames
 * of the last intake, of the first moment all boxes are full and of the win. Afterwards every ball
 * is counted as home, removed or stuck, and the tallies are compared with what the case's colours
 * predict.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "FunnelFixture.h"
#include "engine/core/Time.h"

namespace game::testing {
namespace {

namespace Layout = FunnelLayout;

struct PourCase {
    const char* name;
    std::vector<Box> boxes;
    std::vector<std::pair<BallType, int>> balls;  // colour and how many, 300 in all
};

struct FunnelStressTest : FunnelFixture, ::testing::WithParamInterface<PourCase> {
    void SetUp() override {
        // Must be set before the base set-up runs, because the scene is built in there and reads
        // this flag once.
        withPlayField = true;  // the heap's slot above, whose walls reach down into the funnel
        FunnelFixture::SetUp();
    }
};

// A whole heap of 300 cleared balls, cleared over one second from every slot of the heap (as
// a 300-ball combo does) and left to fall for 20 s of game time: every ball of a box colour
// lies in its box, the others were taken out at the funnel, and nothing is left in the funnel,
// a pipe or anywhere else. FUNNEL_SEED picks another shuffle of colours and clearing order.
TEST_P(FunnelStressTest, WholeHeapEndsInTheBoxes) {
    const PourCase& c = GetParam();
    PipeOutputController* pipes = SetupLevel(c.boxes);
    const int boxCount = int(c.boxes.size());
    game->SetState(GameState::Playing);

    std::vector<BallType> types;
    int accepted = 0;
    for (const auto& [colour, count] : c.balls) {
        types.insert(types.end(), std::size_t(count), colour);
        // The init-capture makes an ordinary copy of the colour, since C++17 lambdas cannot
        // capture a structured binding directly.
        bool hasBox = std::any_of(c.boxes.begin(), c.boxes.end(), [colour = colour](const Box& b) {
            return b.Type == colour || b.Type == BallType::Multicolor;
        });
        // Box amounts play no part here, as a full box still takes overflow. ThreeBoxesMixed
        // accepts 3 x 95 = 285 and loses the 15 Pink; TwoBoxesWithOverflow accepts all 300
        // although its amounts add up to 120.
        accepted += hasBox ? count : 0;
    }
    ASSERT_EQ(types.size(), 300u);
    const char* seedText = std::getenv("FUNNEL_SEED");
    // One generator drives both shuffles, so a single seed repeats the colours and the clearing
    // order. Text that is not a number gives seed 0.
    std::mt19937 random(seedText ? unsigned(std::atoi(seedText)) : 7u);
    std::shuffle(types.begin(), types.end(), random);
    std::vector<engine::Ref<Ball>> heap = StillHeap(types);
    std::vector<std::size_t> order(heap.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);

    int lastIntakeFrame = -1, fullFrame = -1, wonFrame = -1, maxQueued = 0;
    engine::ScopedSubscription<BoxCollector*> intakes(
        BoxCollector::OnBallCollected, [&](BoxCollector*) {
            lastIntakeFrame = engine::Time::frameCount();
            // Keeps only the first full moment: overflow balls go on arriving afterwards and must
            // not move the frame that the win is compared with.
            if (fullFrame < 0 && pipes->AreAllBoxesFull()) fullFrame = lastIntakeFrame;
        });
    engine::ScopedSubscription<bool> win(ZavGameManager::OnLevelEnd, [&](bool won) {
        if (won) wonFrame = engine::Time::frameCount();
    });
    const int startFrame = engine::Time::frameCount();
    const auto wallStart = std::chrono::steady_clock::now();
    std::size_t next = 0;
    // There is no early exit. Clearing takes frames 0 to 59, and the rest lets late balls settle
    // before positions are judged.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        // Five balls a frame: the whole heap in one second.
        for (int k = 0; k < 5 && next < order.size(); ++k, ++next)
            Clear(heap[order[next]].Get());
        engine->RunFrame();
        int queued = 0;
        for (const auto& ref : pipes->collectors)
            queued += int(ref->queuedBalls.size());
        maxQueued = std::max(maxQueued, queued);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    int inBox = 0, removed = 0, stuck = 0, inFunnel = 0;
    for (const auto& ref : heap) {
        Ball* b = ref.Get();
        // A ball taken out at the funnel has been destroyed, so its reference now yields null.
        if (!b) {
            ++removed;
            continue;
        }
        engine::Vector3 p = b->transform()->position();
        bool home = false;
        // Being booked is not enough: the same box must list the ball and also contain its
        // position.
        for (int i = 0; i < boxCount; ++i)
            home |=
                BoxOf(pipes, i)->collectedBalls.Contains(b) && Layout::InsideBox(p, i, boxCount);
        if (home && b->gameObject()->activeSelf()) {
            ++inBox;
            continue;
        }
        inFunnel += Layout::InsideFunnel(p);
        ++stuck;
        ADD_FAILURE() << BallTypeName(b->ballType) << " ball not in its box, at " << p.x << ", "
                      << p.y << ", " << p.z << (b->gameObject()->activeSelf() ? "" : " (hidden)");
    }
    EXPECT_EQ(inBox, accepted);
    EXPECT_EQ(removed, 300 - accepted) << "the balls no box takes";
    int collected = 0;
    for (int i = 0; i < boxCount; ++i) {
        collected += BoxOf(pipes, i)->CollectedCount();
        EXPECT_TRUE(BoxOf(pipes, i)->queuedBalls.empty());
    }
    EXPECT_EQ(collected, accepted);
    EXPECT_EQ(game->State(), GameState::LevelWon);
    EXPECT_EQ(wonFrame, fullFrame) << "won with the intake that filled the last box";
    std::printf(
        "[ funnel ] %s: %d in their boxes, %d taken out, %d stuck (%d in the funnel); "
        "last intake %.2f s after the first clear; at most %d queued; %.2f s wall\n",
        c.name, inBox, removed, stuck, inFunnel, (lastIntakeFrame - startFrame) / 60.0, maxQueued,
        wallSeconds);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Heaps, FunnelStressTest,
    ::testing::Values(
        PourCase{"ThreeBoxesMixed",
                 {{BallType::Blue, 95}, {BallType::Green, 95}, {BallType::Yellow, 95}},
                 {{BallType::Blue, 95},
                  {BallType::Green, 95},
                  {BallType::Yellow, 95},
                  {BallType::Pink, 15}}},
        PourCase{"OneBoxWholeHeap", {{BallType::Purple, 300}}, {{BallType::Purple, 300}}},
        PourCase{"TwoBoxesWithOverflow",
                 {{BallType::Blue, 60}, {BallType::Multicolor, 60}},
                 {{BallType::Blue, 150}, {BallType::Green, 100}, {BallType::Yellow, 50}}}),
    [](const ::testing::TestParamInfo<PourCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
