#include <gtest/gtest.h>

#include "ScreenSupport.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"

using namespace game;
using namespace game::testing;

namespace {

void Win(GameHarness& game) {
    Game()->LevelCompleted();
    game.RunFrames(1);
}
void Lose(GameHarness& game) {
    Game()->LevelFailed();
    game.RunSeconds(ZavGameManager::kFailDelaySeconds + 0.05);
}

}  // namespace

TEST(LevelEndScreenTest, AWinShowsOnlyTheWinView) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    Win(game);
    LevelEndScreen* end = LevelEndScreen::Instance();
    EXPECT_EQ(end->levelWinMessageLabel->text(), "LEVEL COMPLETED");
    EXPECT_TRUE(end->WinView->activeSelf());
    EXPECT_FALSE(end->FailView->activeSelf());
}

TEST(LevelEndScreenTest, ALossShowsOnlyTheFailView) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    Game()->LevelFailed();
    game.RunSeconds(1.0);
    EXPECT_FALSE(Showing<LevelEndScreen>());  // the fail delay still runs
    game.RunSeconds(0.45);
    LevelEndScreen* end = LevelEndScreen::Instance();
    ASSERT_TRUE(Showing<LevelEndScreen>());
    EXPECT_EQ(end->levelFailMessageLabel->text(), "NO MORE MOVES");
    EXPECT_TRUE(end->FailView->activeSelf());
    EXPECT_FALSE(end->WinView->activeSelf());
}

TEST(LevelEndScreenTest, ContinueMovesOnAfterAWinAndRetriesAfterALoss) {
    GameHarness game({SmallLevel(), SmallLevel(5)});
    Game()->StartLevel();
    Win(game);
    LevelEndScreen::Instance()->ClickContinue();
    EXPECT_EQ(Game()->State(), GameState::Playing);
    EXPECT_EQ(ZavPlayerData::level(), 2);
    EXPECT_EQ(LevelManager::Instance->CurrentLevel, &LevelManager::Instance->levelDatas[1]);
    EXPECT_EQ(GameScreen::Instance()->levelLabel->text(), "Level 2");

    Lose(game);
    LevelEndScreen::Instance()->ClickContinue();
    EXPECT_EQ(Game()->State(), GameState::Playing);
    EXPECT_EQ(ZavPlayerData::level(), 2);
    EXPECT_EQ(LevelManager::Instance->moveCounter, 5);
    EXPECT_EQ(GameScreen::Instance()->levelLabel->text(), "Level 2");
}

TEST(LevelEndScreenTest, TheContinueTapWorksOnlyOnceItsPromptShows) {
    GameHarness game({SmallLevel(), SmallLevel()});
    Game()->StartLevel();
    Win(game);
    Tap(game, ScreenCentre());  // too early: the prompt is not there yet
    EXPECT_EQ(Game()->State(), GameState::LevelWon);
    game.RunSeconds(LevelEndScreen::kLabelDelaySeconds);
    ASSERT_TRUE(LevelEndScreen::Instance()->tapLabel->activeSelf());
    Tap(game, ScreenCentre());
    EXPECT_EQ(Game()->State(), GameState::Playing);
    EXPECT_EQ(ZavPlayerData::level(), 2);
}
