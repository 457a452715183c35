/*
 * Checks how the screens follow the game state: a state change shows the screens listed for the
 * new state and hides the others. The tests move the game manager from state to state and read the
 * containers, labels and fades that result. Switching happens inside the state call, while fades
 * and prompts need frames to run, so the checks come either right after the call or after a
 * measured time. Other tests cover the single instance of a screen, the clearing of the overlay
 * and the button methods that pass clicks on to the game.
 */
#include <gtest/gtest.h>

#include "ScreenSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/ui/ButtonMethods.h"
#include "game/ui/SettingsScreen.h"

using namespace game;
using namespace game::testing;

TEST(ScreensTest, EachGameStateShowsItsScreens) {
    GameHarness game({SmallLevel()});
    EXPECT_EQ(VisibleScreens(), "S");  // the first state after setup is the main menu
    Game()->StartLevel();
    EXPECT_EQ(VisibleScreens(), "G");

    // The rows run in order on one game, so each one also proves that the screens of the row
    // before were hidden. An empty string means that none of the four screens shows. The letter F
    // is in no row: a loss is shown by the level end screen.
    const struct {
        GameState state;
        const char* visible;
    } rows[] = {
        {GameState::LevelWillFail, ""}, {GameState::LevelFailed, "E"},
        {GameState::Playing, "G"},      {GameState::LevelWon, "E"},
        {GameState::MainMenu, "S"},     {GameState::AdminSettings, ""},
        {GameState::Playing, "G"},
    };
    for (const auto& row : rows) {
        // No frame runs before the check, so the containers must switch within this call.
        Game()->SetState(row.state);
        EXPECT_EQ(VisibleScreens(), row.visible) << ToString(row.state);
    }
    // The home button is there only while playing.
    EXPECT_TRUE(GameScreen::Instance()->homeButton->activeSelf());
}

TEST(ScreensTest, EveryScreenStartsHiddenAndRegistersOnce) {
    // Created before the harness, so that messages logged during setup are captured too.
    engine::LogCapture log;
    GameHarness game;
    ASSERT_NE(StartScreen::Instance(), nullptr);
    ASSERT_NE(GameScreen::Instance(), nullptr);
    ASSERT_NE(LevelEndScreen::Instance(), nullptr);
    ASSERT_NE(LevelFailedScreen::Instance(), nullptr);
    EXPECT_FALSE(GameScreen::Instance()->container->activeSelf());
    EXPECT_FALSE(LevelFailedScreen::Instance()->container->activeSelf());

    // A second start screen gives way to the first.
    StartScreen* first = StartScreen::Instance();
    engine::GameObject* extra =
        engine::ui::CreateElement(first->gameObject()->parent(), "ExtraStart")->gameObject();
    auto* second = extra->AddComponent<StartScreen>();
    // The instance is already taken by the first screen, so this setup logs its failure and has
    // its object destroyed instead of replacing the instance.
    second->SetupScreen();
    EXPECT_TRUE(log.Contains("Failed setup of: ExtraStart (StartScreen)"));
    // The reference turns false once the object is destroyed, so it can be tested after the frame,
    // when the raw pointer must no longer be used.
    engine::Ref<engine::GameObject> extraRef(extra);
    game.RunFrames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(StartScreen::Instance(), first);
}

// LevelFailed and LevelWon both list the end screen. Going from one straight to the other must set
// it up afresh, or the loss buttons and the full fade would stay on the win card.
TEST(ScreensTest, AStateListedTwiceShowsTheScreenAgain) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    Game()->LevelFailed();
    game.RunSeconds(ZavGameManager::kFailDelaySeconds + 1.5);
    LevelEndScreen* end = LevelEndScreen::Instance();
    ASSERT_TRUE(Showing<LevelEndScreen>());
    EXPECT_TRUE(end->failButtons->activeSelf()) << "a loss offers retry and home";
    EXPECT_FALSE(end->tapLabel->activeSelf()) << "and no tap to continue";
    EXPECT_FLOAT_EQ(end->fade->color.a, end->fadeAlpha);

    Game()->SetState(GameState::LevelWon);  // listed too: Show() runs again
    EXPECT_FALSE(end->tapLabel->activeSelf());
    EXPECT_FALSE(end->failButtons->activeSelf());
    EXPECT_EQ(end->fade->color.a, 0.0f);
    EXPECT_TRUE(end->WinView->activeSelf());
    EXPECT_FALSE(end->FailView->activeSelf());
    // Half a second in, the fade is under way and the prompt is still hidden; at 1.1 seconds both
    // have finished.
    game.RunSeconds(0.5);
    EXPECT_GT(end->fade->color.a, 0.0f);
    EXPECT_LT(end->fade->color.a, end->fadeAlpha);
    EXPECT_FALSE(end->tapLabel->activeSelf());
    game.RunSeconds(0.6);
    EXPECT_TRUE(end->tapLabel->activeSelf());
    EXPECT_FLOAT_EQ(end->fade->color.a, end->fadeAlpha);
}

// The time scale is global, so it is put back here, which also happens when a failed ASSERT cuts
// the test short.
struct PausedTest : ::testing::Test {
    void TearDown() override { engine::Time::SetTimeScale(1); }
};

TEST_F(PausedTest, FadesReachTheirAlphaOnRealTime) {
    GameHarness game({SmallLevel()});
    StartScreen* start = StartScreen::Instance();
    // With an alpha close to zero, the half-way check below would pass even if no fade ran.
    EXPECT_GT(start->fadeAlpha, 0.5f);  // authored: the field shows dimly behind the menu
    Game()->StartLevel();
    engine::Time::SetTimeScale(0);
    Game()->GoToMainMenu();
    EXPECT_EQ(start->fade->color.a, 0.0f);
    EXPECT_TRUE(start->active);
    game.RunFrames(30);
    // The fade takes about 60 frames: after 30 it is near half its alpha, after 61 it is complete.
    // It gets there although game time stands still.
    EXPECT_NEAR(start->fade->color.a, start->fadeAlpha * 0.5f, 0.03f);  // half way, eased
    game.RunFrames(31);
    EXPECT_FLOAT_EQ(start->fade->color.a, start->fadeAlpha);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST(ScreensTest, AScreenWithoutABackdropIsShownAtOnce) {
    GameHarness game({SmallLevel()});
    GameScreen* screen = GameScreen::Instance();
    ASSERT_FALSE(screen->fade);
    Game()->StartLevel();
    EXPECT_TRUE(screen->active);
    EXPECT_TRUE(screen->container->activeSelf());
    // Without a fade image there is nothing to animate, so the container is on as soon as
    // StartLevel returns and no sequence is left running.
    EXPECT_FALSE(screen->IsSequenceRunning("ShowFade"));
}

TEST(ScreensTest, TheTapPromptAppearsASecondAfterTheStartScreen) {
    GameHarness game({SmallLevel()});
    StartScreen* start = StartScreen::Instance();
    EXPECT_FALSE(start->tapLabel->activeSelf());
    // Hidden at 0.9 seconds and shown at 1.1, which puts the prompt's delay at about one second.
    game.RunSeconds(0.9);
    EXPECT_FALSE(start->tapLabel->activeSelf());
    game.RunSeconds(0.2);
    EXPECT_TRUE(start->tapLabel->activeSelf());
}

TEST(ScreensTest, HidingTheGameScreenEmptiesItsOverlay) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    engine::GameObject* overlay = GameScreen::Instance()->overlay->gameObject();
    engine::ui::CreateElement(overlay, "Burst");
    engine::ui::CreateElement(overlay, "Coin");
    game.RunFrames(1);
    // The overlay keeps its children while the game screen is up, so their loss further down comes
    // from hiding it.
    ASSERT_EQ(overlay->children().size(), 2u);

    Game()->LevelCompleted();
    // The children are gone once this frame has run.
    game.RunFrames(1);
    EXPECT_TRUE(overlay->children().empty());
    Game()->LoadNextLevel();
    EXPECT_TRUE(overlay->children().empty());
}

TEST(ScreensTest, AFreshInstallPlaysLevelOne) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    EXPECT_EQ(GameScreen::Instance()->levelLabel->text(), "Level 1");
}

TEST(ScreensTest, ButtonMethodsGoToTheGameManager) {
    GameHarness game({SmallLevel(), SmallLevel()});
    ButtonMethods* buttons =
        GameScreen::Instance()->gameObject()->parent()->GetComponent<ButtonMethods>();
    ASSERT_NE(buttons, nullptr);
    int starts = 0;
    ZavGameManager::OnLevelStart.Subscribe([&] { ++starts; });

    buttons->OnClickStartLevel();
    EXPECT_EQ(Game()->State(), GameState::Playing);
    EXPECT_EQ(starts, 1);
    buttons->OnClickOpenSettings();  // over the game screen, which stays up
    EXPECT_TRUE(SettingsScreen::Instance()->active);
    EXPECT_EQ(Game()->State(), GameState::Playing);
    buttons->OnClickCloseSettings();
    EXPECT_FALSE(SettingsScreen::Instance()->active);
    EXPECT_EQ(Game()->State(), GameState::Playing);
    buttons->OnClickLoadMainMenu();
    EXPECT_EQ(Game()->State(), GameState::MainMenu);
    buttons->OnClickResetLevel();
    EXPECT_EQ(starts, 2);
    buttons->OnClickInstantRestartLevel();
    // An instant restart raises the start event twice, taking the count from 2 to 4, so what
    // listens to it must bear running twice for one click.
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(ZavPlayerData::level(), 1);
    // The restart keeps the level number and refills the moves, here to the 8 that SmallLevel
    // gives by default.
    EXPECT_EQ(LevelManager::Instance->moveCounter, SmallLevel().MaxMoves);
}

// The game screen names the level under its number; a level without a title shows none.
TEST(ScreensTest, TheGameScreenShowsTheLevelsTitle) {
    LevelData fish = SmallLevel();
    fish.title = "Fish";
    GameHarness game({fish, SmallLevel()});
    Game()->StartLevel();
    game.RunFrames(1);
    // The same label serves both levels, so the pointer is fetched once and read again after the
    // change.
    engine::Text* title = GameScreen::Instance()->levelTitleLabel.Get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Fish");
    EXPECT_TRUE(title->gameObject()->activeInHierarchy());
    Game()->LevelCompleted();
    game.RunFrames(1);
    Game()->LoadNextLevel();
    game.RunFrames(1);
    // The check is on the label's own flag, since activeInHierarchy would also be false if merely
    // a parent were off.
    EXPECT_FALSE(title->gameObject()->activeSelf());
}
