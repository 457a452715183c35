#include <gtest/gtest.h>

#include <set>

#include "ScreenSupport.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"

using namespace game;
using namespace game::testing;

namespace {

void Win(GameHarness& game) {
    Game()->LevelCompleted();
    game.RunFrames(1);
}
// LevelFailed only starts the fail delay, so a single frame as in Win would be too short. The
// extra 0.05 seconds carry the clock safely past the end of the delay.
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

// Every level ends on this screen: its pictures (the win card's stars, the celebration and the
// rank button included) are painted and sent to the card ahead of the first end.
TEST(LevelEndScreenTest, ItsPicturesArePreparedAheadOfTheFirstEnd) {
    while (engine::Texture::TakeNextToPrepare()) {
    }  // what earlier games in this program asked for
    GameHarness game({SmallLevel()});
    std::set<const engine::Texture*> asked;
    while (auto texture = engine::Texture::TakeNextToPrepare())
        asked.insert(texture.get());
    int pictures = 0;
    for (engine::Image* image :
         LevelEndScreen::Instance()->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        if (!image->sprite) continue;
        ++pictures;
        EXPECT_TRUE(asked.count(image->sprite->texture.get())) << image->gameObject()->name();
    }
    EXPECT_GT(pictures, 5);
}

TEST(LevelEndScreenTest, ALossShowsOnlyTheFailView) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    Game()->LevelFailed();
    // Still hidden after 1.0 second and up after 1.45: the two checks hold the fail delay between
    // these bounds.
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
    // The second level has 5 moves instead of the default 8, so the move counter read after the
    // retry tells which level was loaded.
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
    // The frame of Win and the two of Tap come on top of this delay, which puts the clock past the
    // moment the prompt appears.
    game.RunSeconds(LevelEndScreen::kLabelDelaySeconds);
    ASSERT_TRUE(LevelEndScreen::Instance()->tapLabel->activeSelf());
    Tap(game, ScreenCentre());
    EXPECT_EQ(Game()->State(), GameState::Playing);
    EXPECT_EQ(ZavPlayerData::level(), 2);
}

// Stars by the moves to spare: three with half the limit or more left, two with a fifth or
// more, one below that.
TEST(LevelEndScreenTest, StarsCountTheMovesLeft) {
    struct Case {
        int left, max, stars;
    } cases[] = {{10, 10, 3}, {5, 10, 3}, {4, 10, 2}, {2, 10, 2}, {1, 10, 1},  {0, 10, 1},
                 {3, 5, 3},   {1, 5, 2},  {0, 5, 1},  {0, 0, 3},  {-2, 10, 1}, {12, 10, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelEndScreen::StarsFor(c.left, c.max), c.stars) << c.left << " of " << c.max;
}

// The win card lights the stars earned and shows the dots of the level's own colours; the loss
// card's buttons retry the level or go home.
TEST(LevelEndScreenTest, CardsShowTheLevelsStarsAndColoursAndTheLossButtons) {
    // Ten moves, won with the moves the level leaves: a win on the first shot keeps 9 (3 stars).
    LevelData twoColours = MakeLevel({"PPPPPP", "BBBBBB"}, {{BallType::Blue, 6}}, 10);
    twoColours.collectBoxDatas.push_back({BallType::Pink, 6});
    GameHarness game({twoColours, SmallLevel(2)});
    Game()->StartLevel();
    // Has to come after StartLevel, which fills the counter with the level's limit, and before the
    // win that is rated by it.
    LevelManager::Instance->moveCounter = 1;
    Game()->LevelCompleted();
    game.RunFrames(2);
    LevelEndScreen* end = LevelEndScreen::Instance();
    ASSERT_EQ(end->stars.size(), 3u);
    EXPECT_EQ(end->stars[0]->color, end->starEarnedColor);
    EXPECT_EQ(end->stars[1]->color, end->starDimColor) << "1 of 10 left: one star";
    std::string shown;
    for (auto& [colour, dot] : end->colourDots)
        if (dot->activeSelf()) shown += std::string(BallTypeName(colour)) + " ";
    // The boxes were added blue first, yet pink is expected first: the order is that of
    // colourDots, not of the level's data.
    EXPECT_EQ(shown, "Pink Blue ");

    end->ClickContinue();
    Lose(game);
    game.RunSeconds(LevelEndScreen::kLabelDelaySeconds + 0.1);
    ASSERT_TRUE(end->failButtons->activeInHierarchy());
    // Raises the click event directly, without a tap on the screen, so this checks what the button
    // is wired to and not where it lies.
    auto press = [&](const char* name) {
        engine::Transform* button = end->failButtons->transform()->Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->gameObject()->GetComponent<engine::Button>()->onClick.Raise();
    };
    press("RetryButton");
    EXPECT_EQ(Game()->State(), GameState::Playing);
    EXPECT_EQ(ZavPlayerData::level(), 2) << "the same level again";
    // The retry has put the game back into play, so the home button needs a second loss to bring
    // its card up again.
    Lose(game);
    game.RunSeconds(LevelEndScreen::kLabelDelaySeconds + 0.1);
    press("HomeButton");
    EXPECT_EQ(Game()->State(), GameState::MainMenu);
}
