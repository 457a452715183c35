/*
 * Plays one clearing shot in a real window, then opens the leaderboard, saving a picture at three
 * moments. The test checks that the shot clears balls, that the board stops counting and that each
 * picture loads again; how they look is left to people. It is skipped when no window can be made.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PlaySupport.h"
#include "engine/render/Texture.h"
#include "game/balls/BallManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "game/leaderboard/LeaderBoardScript.h"

using namespace game;
using namespace game::testing;

// Pictures of the rewards in the real window, kept in the build folder for people to look at:
// a clear with its bursts, and the leaderboard mid-climb and at rest.
TEST(RewardsPictureTest, ClearBurstsAndTheLeaderboardClimb) {
    auto game = GameHarness::InWindow(
        {MakeLevel({"BBBBBBBBBB", "BBBBBBBBBB", "YYYYYYYYYY", "YYYYYYYYYY", "YYYYYYYYYY"},
                   {{BallType::Yellow, 30}, {BallType::Blue, 20}}, 20)},
        540, 960);
    if (!game) GTEST_SKIP() << "no display: run under xvfb-run";
    const std::filesystem::path out = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(out);
    Game()->StartLevel();
    ASSERT_TRUE(WaitForShooterBall(*game));
    // The type decides what the shot matches and the material what it looks like, so both are set
    // to agree.
    Shooter()->currentBall->ballType = BallType::Yellow;
    Shooter()->currentBall->SetupBallMaterial(BallType::Yellow);
    int cleared = 0;
    BallManager::Instance->OnBallCleared.Subscribe([&](Ball*) { ++cleared; });
    PointerShot(*game, AnglePointer(0.0f));
    // Twelve of the 30 yellow balls are enough: waiting for more could miss the bursts.
    ASSERT_TRUE(game->RunUntil([&] { return cleared >= 12; }, 4.0));
    game->Capture((out / "clear-bursts.png").string());

    ZavPlayerData::score = 120;
    LeaderBoardExampleScreen::Instance()->Open(120, 220);
    // A fixed time that falls within the climb; the resting picture waits for counting to end
    // instead.
    game->RunSeconds(1.3);
    game->Capture((out / "leaderboard-climb.png").string());
    LeaderBoardScript* board = LeaderBoardExampleScreen::Instance()->leaderBoard.Get();
    ASSERT_TRUE(game->RunUntil([&] { return !board->counting(); }, 12.0));
    game->RunSeconds(0.2);
    game->Capture((out / "leaderboard-rest.png").string());
    for (const char* name : {"clear-bursts.png", "leaderboard-climb.png", "leaderboard-rest.png"})
        EXPECT_TRUE(engine::Texture::LoadFromFile((out / name).string())) << name;
}
