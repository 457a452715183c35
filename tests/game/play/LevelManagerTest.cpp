/*
 * Checks how a level is chosen and set up, how moves are counted down to a failure, and in which
 * order the level's parts are built. Each test boots a GameHarness on small hand-made levels and
 * then drives the singletons directly, raising the shot event itself instead of playing with the
 * pointer. What happened is recorded by subscribers to static events, so these are attached before
 * StartLevel.
 */
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/core/ZavPlayerData.h"

using namespace game;
using namespace game::testing;

namespace {
LevelData Tiny(int moves, BallType colour = BallType::Blue, int rows = 3) {
    return MakeLevel(std::vector<std::string>(rows, std::string(10, 'B')), {{colour, 5}}, moves);
}
}  // namespace

// Levels count from 1 and the assets from 0, so the asset is (level - 1) % 3 here: level 3 gives
// 2, and levels 4 and 7 wrap to 0. The move limits 3, 4 and 5 differ so that moveCounter also
// tells which asset was loaded.
TEST(LevelManagerTest, LevelNumberPicksTheAssetModuloTheirCount) {
    std::vector<LevelData> levels = {Tiny(3), Tiny(4), Tiny(5)};
    GameHarness game(levels);
    struct Case {
        int level, asset;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {7, 0}};
    for (const auto& c : cases) {
        ZavPlayerData::SetLevel(c.level);
        LevelManager::Instance->SetupLevel();
        EXPECT_EQ(LevelManager::Instance->CurrentLevel,
                  &LevelManager::Instance->levelDatas[c.asset])
            << c.level;
        EXPECT_EQ(LevelManager::Instance->moveCounter, 3 + c.asset);
    }
}

TEST(LevelManagerTest, MovesCountDownAndTheLastShotsCompletionFails) {
    for (int maxMoves : {0, 5}) {
        GameHarness game({Tiny(maxMoves)});
        std::vector<int> reported;
        LevelManager::OnMoveConsumed.Subscribe([&](int left) { reported.push_back(left); });
        Game()->StartLevel();
        // A limit of 0 still allows one shot, which reports 0 left and then fails. A limit of 5
        // reports 4, 3, 2, 1, 0.
        int shots = std::max(1, maxMoves);
        for (int i = 0; i < shots; ++i) {
            BallShooter::OnBallShot.Raise();
            EXPECT_EQ(Game()->state, GameState::Playing) << "a released shot never fails by itself";
            LevelManager::Instance->CheckNoMoreMoves();
        }
        std::vector<int> expected;
        for (int i = 0; i < shots; ++i)
            expected.push_back(std::max(0, maxMoves - 1 - i));
        EXPECT_EQ(reported, expected) << maxMoves;
        EXPECT_EQ(Game()->state, GameState::LevelWillFail) << maxMoves;
    }
}

TEST(LevelManagerTest, BuilderResetsThenSpawnsThenSetsUpTheFunnel) {
    GameHarness game({MakeLevel({"BBBB"}, {{BallType::Blue, 2}, {BallType::Pink, 1}}, 5)});
    std::vector<std::string> order;
    FunnelCollectorController* funnel = nullptr;
    BallSpawner::OnBallsSpawned.Subscribe([&] {
        funnel = BallManager::Instance->funnelController.Get();
        order.push_back(funnel ? "spawned with funnel known" : "spawned without funnel");
        // 99 stands for "no funnel", so a missing funnel can't pass for one with no boxes yet.
        order.push_back("boxes then: " +
                        std::to_string(funnel ? funnel->parameters.boxCollectDatas.size() : 99));
    });
    Game()->StartLevel();
    ASSERT_NE(funnel, nullptr);
    order.push_back("boxes after: " + std::to_string(funnel->parameters.boxCollectDatas.size()));
    EXPECT_EQ(order, (std::vector<std::string>{"spawned with funnel known", "boxes then: 0",
                                               "boxes after: 2"}));
}
