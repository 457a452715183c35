/*
 * Runs the ball manager inside a complete game harness and checks which colours a level plays
 * with, how a chain is found and cleared over game time, and which ball the shooter gets next. A
 * level is drawn as rows of letters, started, and usually given a second or more to settle before
 * the manager is called through its global instance, so the harness has to be built first. The
 * tests step the frames themselves, which lets them measure clearing in game time. The material
 * cache is tested on its own at the end, without a harness.
 */
#include <gtest/gtest.h>

#include "BallTestSupport.h"
#include "engine/core/Time.h"
#include "game/balls/BallPack.h"
#include "game/balls/RenderMaterials.h"

using namespace game;
using namespace game::testing;
using BT = BallType;

namespace {

// Keeps the order GetBallTemplates returns, so the comparisons that use it check order as well as
// contents.
std::vector<BallType> TemplateColours(const LevelData& level) {
    std::vector<BallType> out;
    for (Ball* b : BallManager::Instance->GetBallTemplates(level))
        out.push_back(b->ballType);
    return out;
}

}  // namespace

// Each colour gives one template, in pack order, however the boxes are ordered or repeated: two
// Yellow boxes and a Pink one give Yellow, Pink. A Multicolor box brings in all five colours.
TEST(BallManagerTest, TemplatesFollowTheLevelsBoxes) {
    GameHarness game;
    const std::vector<BallType> all = {BT::Yellow, BT::Pink, BT::Blue, BT::Green, BT::Purple};
    struct Case {
        std::vector<LevelData::CollectBoxData> boxes;
        std::vector<BallType> expected;
    } cases[] = {
        {{{BT::Blue, 5}, {BT::Green, 5}}, {BT::Blue, BT::Green}},
        {{{BT::Green, 5}, {BT::Blue, 5}}, {BT::Blue, BT::Green}},  // pack order
        {{{BT::Yellow, 5}, {BT::Yellow, 5}, {BT::Pink, 1}}, {BT::Yellow, BT::Pink}},
        {{{BT::Blue, 5}, {BT::Multicolor, 3}}, all},
        {{{BT::Yellow, 1}, {BT::Pink, 1}, {BT::Blue, 1}}, {BT::Yellow, BT::Pink, BT::Blue}},
    };
    for (const auto& c : cases) {
        LevelData level;
        level.collectBoxDatas = c.boxes;
        EXPECT_EQ(TemplateColours(level), c.expected);
    }
    LevelData four;  // four colours play with all five (one more than the boxes name)
    four.collectBoxDatas = {{BT::Yellow, 1}, {BT::Pink, 1}, {BT::Blue, 1}, {BT::Green, 1}};
    EXPECT_EQ(TemplateColours(four), all);
    EXPECT_EQ(BallManager::Instance->CurrentBallPack->BallTemplates().size(), 5u);
}

TEST(BallManagerTest, MissingColourFallsBackToTheFirstTemplateWithALogLine) {
    // P has no box, so the level's templates are Blue and Green. The pixel still spawns a ball,
    // which keeps the heap at three and the replaced ball at index 1.
    std::vector<std::string> rows = {"BPG"};
    GameHarness game({MakeLevel(rows, {{BT::Blue, 1}, {BT::Green, 1}}, 5)});
    engine::LogCapture log;
    StartLevel(game);
    EXPECT_TRUE(log.Contains("Could not find ball of type:Pink"));
    std::vector<Ball*> heap = HeapBalls();
    ASSERT_EQ(heap.size(), 3u);
    EXPECT_EQ(heap[1]->ballType, BT::Blue) << "the pink pixel became the first template (Blue)";
}

TEST(BallManagerTest, ComboClearsAtAnEvenRateOverItsLoopTime) {
    struct Case {
        int count;
        double loopTime;
    } cases[] = {{15, 0.28}, {300, 1.0}};
    for (const auto& c : cases) {
        std::vector<std::string> rows;
        // Rounds up to full rows of 14: 15 balls need 28 / 14 = 2 rows, 300 need 313 / 14 = 22.
        // Those rows hold 28 and 308 pixels, and the cap passed to MakeLevel cuts them to the
        // exact count.
        int rowsNeeded = (c.count + 13) / 14;
        for (int r = 0; r < rowsNeeded; ++r)
            rows.push_back(std::string(14, 'B'));
        GameHarness game({MakeLevel(rows, {{BT::Blue, 5}}, 5, c.count)});
        StartLevel(game, 1.0);
        std::vector<Ball*> heap = HeapBalls();
        ASSERT_EQ(static_cast<int>(heap.size()), c.count);
        double start = engine::Time::timeAsDouble();
        BallManager::Instance->TryTriggerCombo(heap.front());
        auto clearedCount = [&] {
            int n = 0;
            for (Ball* b : heap)
                n += b->state == Ball::BallState::ClearedBall;
            return n;
        };
        EXPECT_GE(clearedCount(), 1) << "the first ball clears at once";
        // Stops one frame short of half the loop time. The tolerance is a tenth of the chain plus
        // 1.5 balls, so 15 balls allow 7 plus or minus 3 and 300 allow 150 plus or minus 31.5.
        game.RunSeconds(c.loopTime * 0.5 - 1.0 / 60);
        EXPECT_NEAR(clearedCount(), c.count / 2, c.count * 0.1 + 1.5) << c.count;
        game.RunUntil([&] { return clearedCount() == c.count; }, 2.0);
        EXPECT_NEAR(engine::Time::timeAsDouble() - start, c.loopTime, 1.0 / 60 + 1e-6) << c.count;
    }
}

TEST(BallManagerTest, LongFramesStillClearTheWholeChain) {
    // Fifteen balls clear over 0.28 s; stalled frames of 0.3 s pass 0.1 s of game time each
    // (the engine drops the rest), so three of them pass all of it.
    GameHarness game({MakeLevel({std::string(15, 'B')}, {{BT::Blue, 5}}, 5)});
    StartLevel(game, 1.0);
    std::vector<Ball*> heap = HeapBalls();
    ASSERT_EQ(heap.size(), 15u);
    BallManager::Instance->TryTriggerCombo(heap.front());
    // The cast is unchecked and relies on the harness running the engine on a ManualClock. The
    // frame length changes only after the heap has settled at the normal one.
    static_cast<engine::ManualClock&>(game.engine().clock()).SetFrameSeconds(0.3);
    game.RunFrames(3);
    for (Ball* b : heap)
        EXPECT_EQ(b->state, Ball::BallState::ClearedBall);
}

TEST(BallManagerTest, ChainTriggeredTwiceChangesNothingTheSecondTime) {
    GameHarness game({MakeLevel({"BBB"}, {{BT::Blue, 3}}, 5)});
    StartLevel(game, 1.0);
    Ball* ball = HeapBalls().front();
    int cleared = 0;
    BallManager::Instance->OnBallCleared.Subscribe([&](Ball*) { ++cleared; });
    ball->ChainTriggered();
    // Taken after the first trigger, so a change of scale made by that call is part of the
    // baseline and only a change by the second call fails the test.
    engine::Vector3 scale = ball->transform()->localScale();
    ball->ChainTriggered();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(ball->transform()->localScale(), scale);
    EXPECT_EQ(ball->gameObject()->layer(), 9);
}

TEST(BallManagerTest, BandIgnoresBallsAlreadyTakenIntoAChainAndLogsWhatItSaw) {
    // Fifteen rows from y 9: even the tall band (8 to 18) only reaches the blue rows.
    std::vector<std::string> rows;
    for (int r = 0; r < 15; ++r)
        rows.push_back(std::string(10, r < 2 ? 'Y' : 'B'));
    GameHarness game({MakeLevel(rows, {{BT::Yellow, 5}, {BT::Blue, 5}}, 5)});
    StartLevel(game, 1.0);
    engine::LogCapture log;
    for (int i = 0; i < 20; ++i) {
        Ball* next = BallManager::Instance->GetAvailableRandomBall();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->ballType, BT::Blue) << "only blue sits at height 13";
    }
    EXPECT_TRUE(log.Contains("AvailableTypes: Blue height:1") ||
                log.Contains("AvailableTypes: Blue height:5"));
    // Marks every blue ball as already taken. The yellow rows lie above the band, so no colour is
    // left in it and the logged type list is empty.
    for (Ball* b : HeapBalls())
        b->willFall = b->ballType == BT::Blue;
    log.Clear();
    Ball* fallback = BallManager::Instance->GetAvailableRandomBall();
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(log.Contains("AvailableTypes: height:"));
    EXPECT_EQ(fallback, HeapBalls().front()) << "no colour in the band: the first heap ball";
}

TEST(BallManagerTest, ChainsFoundThroughOneNeighbourCacheMatchTheWorldsAndTheRealClear) {
    // Big blocks of one colour beside rows that alternate colours: long chains and short ones
    // side by side.
    std::vector<std::string> rows = {"YYYYYYYPPPPPPP", "YYYYYYYPPPPPPP", "BGBGBGBGBGBGBG",
                                     "GBGBGBGBGBGBGB", "YYYYBBBBBBBYYY", "YYYYBBBBBBBYYY",
                                     "PYPYPYPYPYPYPY", "GGGGGGGGGGGGGG"};
    // Green has no box here, so the G pixels take the first template's colour, Yellow. The
    // alternating rows still alternate, and the bottom row becomes one long yellow chain.
    GameHarness game({MakeLevel(rows, {{BT::Yellow, 5}, {BT::Pink, 5}, {BT::Blue, 5}}, 5)});
    StartLevel(game, 3.0);
    std::vector<Ball*> heap = HeapBalls();
    ASSERT_GT(heap.size(), 100u);
    BallManager& manager = *BallManager::Instance;
    // One cache for every probe, as one aim search keeps it.
    ChainNeighbours neighbours;
    std::size_t longest = 0;
    Ball* longestFrom = nullptr;
    // The zero offset probes from the ball's own place, the other from a point about 0.92 away.
    // Both share the cache, so an entry that held good for one probe position only would show as a
    // difference.
    for (const engine::Vector3 offset : {engine::Vector3(0), engine::Vector3(0.6f, -0.7f, 0)}) {
        for (Ball* probe : heap) {
            engine::Vector3 at = probe->transform()->position() + offset;
            std::vector<Ball*> fromWorld = manager.PreviewChain(*probe, at);
            ASSERT_EQ(manager.PreviewChain(*probe, at, &neighbours), fromWorld)
                << "order and contents, probe at " << at.x << ", " << at.y;
            if (offset == engine::Vector3(0) && fromWorld.size() > longest)
                longest = fromWorld.size(), longestFrom = probe;
        }
    }
    ASSERT_GE(longest, 20u) << "the heap has long chains to walk";
    // The clear the shot really makes takes the chain the cached preview showed, in its order.
    std::vector<Ball*> previewed =
        manager.PreviewChain(*longestFrom, longestFrom->transform()->position(), &neighbours);
    EXPECT_EQ(manager.GetChainedBalls(longestFrom), previewed);
}

TEST(BallManagerTest, EmptyHeapStillGivesTheShooterALevelColour) {
    GameHarness game({MakeLevel({"BB"}, {{BT::Blue, 10}}, 5)});
    StartLevel(game, 1.0);
    // Leaves no heap ball to copy, so the colour has to come from the level's templates, and Blue
    // is the only one.
    BallManager::Instance->ballsInLevel->clear();
    engine::LogCapture log;
    Ball* next = BallManager::Instance->GetAvailableRandomBall();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ballType, BT::Blue);
    EXPECT_TRUE(log.Contains("No heap ball left to copy"));
}

// One material per description while it lives; descriptions that are gone leave the cache, so
// it stays as small as the palettes in use over any number of levels.
TEST(RenderMaterialsTest, TheCacheForgetsDescriptionsThatAreGone) {
    auto kept = std::make_shared<MaterialDescription>();
    kept->name = "kept";
    auto material = RenderMaterialFor(kept);
    EXPECT_EQ(RenderMaterialFor(kept), material);
    const std::size_t before = CachedRenderMaterialCount();
    for (int level = 0; level < 1000; ++level) {
        auto passing = std::make_shared<MaterialDescription>();
        passing->name = "level " + std::to_string(level);
        ASSERT_TRUE(RenderMaterialFor(passing));
    }
    // Each passing description dies at the end of its round. The spare entry allows for the last
    // one, which may stay cached until another lookup.
    EXPECT_LE(CachedRenderMaterialCount(), before + 1);
    EXPECT_EQ(RenderMaterialFor(kept), material);
}
