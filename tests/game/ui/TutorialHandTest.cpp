/*
 * Tests the tutorial hand in its two roles: following the player's finger in the Pressed and
 * Always modes, and demonstrating the first shot in a loop. The input is scripted, frames are run
 * at 60 a second, and the hand's visibility, sprite and position are read back. The demonstration
 * belongs to the first shot and is remembered as done in the preferences, so the tests of the
 * follow modes set that mark before they touch the screen. Those about the lesson leave it unset
 * and start a level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/render/CameraScript.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/FirstShotTutorial.h"
#include "game/ui/TutorialHandScript.h"

using namespace game;
using namespace game::testing;

namespace {

TutorialHandScript* Hand() {
    return TutorialHandScript::instance.Get();
}

// Tells the pressing hand from the open one by its sprite alone. It says nothing about visibility,
// so tests check that separately.
bool Pressing() {
    return Hand()->shownSprite() == Hand()->hand2;
}

// A whole press and release over two frames, so each call steps the mode once.
void KeyT(GameHarness& game) {
    engine::Input::Script().KeyDown(engine::Key::T);
    game.RunFrames(1);
    engine::Input::Script().KeyUp(engine::Key::T);
    game.RunFrames(1);
}

// Development builds for the length of a test (the T key is a tester's tool).
struct DevelopmentBuild {
    // Remembers the flag it found and puts it back when the scope ends, also when a failed
    // assertion leaves the test early.
    DevelopmentBuild(bool on = true) : before(engine::AppInfo::isDevelopmentBuild()) {
        engine::AppInfo::SetDevelopmentBuild(on);
    }
    ~DevelopmentBuild() { engine::AppInfo::SetDevelopmentBuild(before); }
    bool before;
};

// Taps on the start screen start level 1, whose first-shot lesson would take the hand over:
// the follow-mode tests play as someone who has made that shot.
void FirstShotAlreadyMade() {
    // Writes the same key that a real first shot writes, which the level 1 test below reads back.
    engine::Engine::FindOrFallback<engine::Preferences>().SetInt(PrefKeys::kTutorialShotDone, 1);
}

engine::Vector2 Corner() {
    return {engine::Screen::width() * 0.3f, engine::Screen::height() * 0.4f};
}

}  // namespace

TEST(TutorialHandTest, PressedModeShowsPressesThenFadesOutAfterTheRelease) {
    GameHarness game;
    FirstShotAlreadyMade();
    ASSERT_NE(Hand(), nullptr);
    EXPECT_FALSE(Hand()->visible()) << "the hand starts hidden";
    EXPECT_FALSE(Hand()->hand->raycastTarget) << "it never catches a press";
    Hand()->state = TutHandState::Pressed;
    engine::Input::Script().Press(Corner());
    game.RunFrames(1);
    EXPECT_TRUE(Hand()->visible());
    EXPECT_FALSE(Pressing()) << "open at once";
    game.RunSeconds(0.12);
    EXPECT_TRUE(Pressing()) << "pressing 0.1 s later";
    engine::Input::Script().Release();
    game.RunFrames(1);
    EXPECT_FALSE(Pressing());
    // About 0.3 s after the release the hand must be partly faded but still there; the next wait
    // brings it to about 0.6 s, past the half second the fade takes.
    game.RunSeconds(0.3);
    EXPECT_TRUE(Hand()->visible());
    EXPECT_LT(Hand()->hand->color.a, 1.0f) << "fading";
    game.RunSeconds(0.3);
    EXPECT_FALSE(Hand()->visible()) << "gone half a second after the release";
}

TEST(TutorialHandTest, AlwaysModeFollowsTheFingerAndStaysWhereItLeft) {
    GameHarness game;
    FirstShotAlreadyMade();
    Hand()->state = TutHandState::Always;
    engine::Input::Script().Press(Corner());
    game.RunFrames(1);
    EXPECT_TRUE(Pressing()) << "pressing at once";
    const engine::Vector2 before = Hand()->handTRN->anchoredPosition();
    engine::Input::Script().MoveTo(Corner() + engine::Vector2(100, 50));
    game.RunFrames(1);
    const engine::Vector2 moved = Hand()->handTRN->anchoredPosition() - before;
    // Only the direction is checked, up and to the right, because the hand's position is in canvas
    // units, which need not match screen pixels.
    EXPECT_GT(moved.x, 1.0f);
    EXPECT_GT(moved.y, 1.0f);
    engine::Input::Script().Release();
    // A full second is twice the time the Pressed mode needs to fade the hand out, so a hand still
    // visible here is staying for good.
    game.RunSeconds(1.0);
    EXPECT_TRUE(Hand()->visible());
    EXPECT_FALSE(Pressing());
}

TEST(TutorialHandTest, TheTKeyCyclesTheModeInDevelopmentBuildsOnly) {
    GameHarness game;
    FirstShotAlreadyMade();
    {
        DevelopmentBuild release(false);
        KeyT(game);
        EXPECT_EQ(Hand()->state, TutHandState::Off);
    }
    DevelopmentBuild development;
    KeyT(game);
    EXPECT_EQ(Hand()->state, TutHandState::Pressed);
    KeyT(game);
    EXPECT_EQ(Hand()->state, TutHandState::Always);
    // Puts the hand on the screen. In the Always mode it remains after the finger lifts, which
    // gives the next key press a visible hand to leave alone.
    Tap(game, Corner());
    ASSERT_TRUE(Hand()->visible());
    KeyT(game);
    EXPECT_EQ(Hand()->state, TutHandState::Off);
    EXPECT_TRUE(Hand()->visible()) << "the key leaves a visible hand where it is";
    AdminSettingsScreen::Instance()->SetTutIndex(0);
    EXPECT_FALSE(Hand()->visible()) << "the admin screen hides it";

    // The demonstration runs although the mode is Off. The key must end it without also stepping
    // the mode, or the state below would be Pressed.
    Hand()->ShowTutorial({0, 5, -1}, {2, 15, -1});
    EXPECT_TRUE(TutorialHandScript::tutorialOn);
    KeyT(game);
    EXPECT_FALSE(TutorialHandScript::tutorialOn) << "T ends a demonstration instead";
    EXPECT_FALSE(Hand()->visible());
    EXPECT_EQ(Hand()->state, TutHandState::Off);
}

// After its first second each cycle takes 0.5 + 0.5 + 2 + 0.25 + 0.5 + 0.5 = 4.25 s.
TEST(TutorialHandTest, DemonstrationLoopKeepsItsTimingsAndEndsAtTheDragTarget) {
    GameHarness game;
    const engine::Vector3 from{0, 5, -1}, to{3, 16, -1};
    Hand()->ShowTutorial(from, to);
    std::vector<double> appeared;
    std::vector<engine::Vector2> lastPlaces;
    bool wasVisible = false;
    engine::Vector2 place{0, 0};
    // Eleven seconds hold three appearances, at about 1, 5.25 and 9.5 s; the fourth would come at
    // 13.75 s.
    for (int frame = 0; frame < 60 * 11; ++frame) {
        game.RunFrames(1);
        const bool visible = Hand()->visible();
        if (visible && !wasVisible) appeared.push_back(double(frame + 1) / 60.0);
        // Uses the place saved on the frame before, the last one where the hand was seen. That is
        // why it is stored only after this check.
        if (!visible && wasVisible) lastPlaces.push_back(place);
        if (visible) place = Hand()->handTRN->anchoredPosition();
        wasVisible = visible;
    }
    ASSERT_GE(appeared.size(), 3u);
    EXPECT_NEAR(appeared[0], 1.0, 0.05);
    EXPECT_NEAR(appeared[1] - appeared[0], 4.25, 0.05);
    EXPECT_NEAR(appeared[2] - appeared[1], 4.25, 0.05);
    ASSERT_FALSE(lastPlaces.empty());
    const engine::Vector2 target = Hand()->UIPos(to);
    EXPECT_NEAR(lastPlaces[0].x, target.x, 1.0f);
    EXPECT_NEAR(lastPlaces[0].y, target.y, 1.0f);
    Hand()->HideTutorial();
    EXPECT_FALSE(Hand()->visible());
}

// A fresh install on level 1: the hand drags from the shooter's ball to a heap ball of its
// colour until the first shot, which the hand never gets in the way of; then never again.
TEST(TutorialHandTest, LevelOneShowsTheFirstShotUntilItIsMadeThenNeverAgain) {
    GameHarness game({MakeLevel({"PPPPPP", "YYYYYY"}, {{BallType::Yellow, 6}}, 8),
                      MakeLevel({"YYYYYY"}, {{BallType::Yellow, 6}}, 8)});
    ASSERT_EQ(ZavPlayerData::level(), 1);
    Game()->StartLevel();
    BallShooter* shooter = BallManager::Instance->ballShooter.Get();
    // The wait gives up after 4 seconds without failing, so the assertion after it decides.
    game.RunUntil([&] { return Hand()->visible(); }, 4.0);
    ASSERT_TRUE(Hand()->visible());
    ASSERT_NE(shooter->currentBall.Get(), nullptr);
    const engine::Vector2 atBall = Hand()->UIPos(shooter->currentBall->transform()->position());
    EXPECT_NEAR(Hand()->handTRN->anchoredPosition().x, atBall.x, 1.0f);
    EXPECT_NEAR(Hand()->handTRN->anchoredPosition().y, atBall.y, 1.0f);
    engine::Vector3 start, middle, end;
    ASSERT_TRUE(FirstShotTutorial::DemoShot(start, middle, end));
    // Stays false unless a ball lies exactly at the demonstrated end point, so this checks both
    // that the hand points at a real ball and that the colour is right. The level has two colours,
    // so a wrong pick is possible.
    bool sameColour = false;
    for (const auto& ball : *BallManager::Instance->ballsInLevel)
        if (ball && ball->transform()->position() == end)
            sameColour = ball->Type() == shooter->currentBall->Type();
    EXPECT_TRUE(sameColour) << "the hand points at a ball of the shooter's colour";
    EXPECT_GT(end.y, start.y + 1) << "a point of the heap, not the world origin";

    // The player shoots through the demonstration.
    const int moves = LevelManager::Instance->moveCounter;
    // Two half-second steps come before the two-second drag, so 1.6 s after the hand appears is
    // 0.6 s into that drag.
    game.RunSeconds(1.6);  // mid-drag
    const engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.2f};
    engine::Input::Script().Press(from);
    game.RunFrames(1);
    // Eight small moves, one per frame, as a finger would make them, ending 32 to the left of the
    // start and 200 above it.
    for (int i = 1; i <= 8; ++i) {
        engine::Input::Script().MoveTo(from + engine::Vector2(-4.0f * float(i), 25.0f * float(i)));
        game.RunFrames(1);
    }
    engine::Input::Script().Release();
    game.RunFrames(2);
    EXPECT_EQ(LevelManager::Instance->moveCounter, moves - 1) << "the shot went through";
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
    EXPECT_FALSE(Hand()->visible());
    EXPECT_EQ(engine::Engine::FindOrFallback<engine::Preferences>().GetInt(
                  PrefKeys::kTutorialShotDone, 0),
              1);

    // Starts the level again in the same game, where the lesson would show if only the level
    // number decided.
    Game()->RestartLevel();
    Game()->StartLevel();
    game.RunSeconds(3.0);
    EXPECT_FALSE(Hand()->visible()) << "never again, not even on level 1";
}

TEST(TutorialHandTest, TheLoopStopsWhenTheGameScreenHides) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    game.RunUntil([&] { return Hand()->visible(); }, 4.0);
    ASSERT_TRUE(TutorialHandScript::tutorialOn);
    Game()->GoToMainMenu();
    game.RunFrames(2);
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
    EXPECT_FALSE(GameScreen::Instance()->IsSequenceRunning("Tutorial_CR"));
    // Longer than one 4.25 s cycle, so a loop still running unseen would have shown the hand at
    // some point.
    game.RunSeconds(5.0);
    EXPECT_FALSE(Hand()->visible());
}

TEST(TutorialHandTest, AMissingCameraIsLoggedOnceAndNothingBreaks) {
    GameHarness game;
    FirstShotAlreadyMade();
    std::vector<std::string> warnings;
    // The sink writes into the local list, so it has to be removed before that list goes out of
    // scope.
    auto sink = engine::Debug::AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    });
    engine::Destroy(engine::Camera::main()->gameObject());
    game.RunFrames(1);
    Hand()->state = TutHandState::Always;
    Tap(game, Corner());
    Tap(game, Corner());
    Hand()->ShowTutorial({0, 5, -1}, {1, 9, -1});
    // Two seconds are about 120 frames. A warning on every frame would go far beyond the limit of
    // two.
    game.RunSeconds(2.0);
    engine::Debug::RemoveSink(sink);
    int cameraLines = 0;
    for (const auto& w : warnings)
        if (w.find("camera") != std::string::npos) ++cameraLines;
    EXPECT_GE(cameraLines, 1);
    EXPECT_LE(cameraLines, 2) << "said once for each use, not every frame";
}

// The demonstration steps aside while a finger is down (it would cover the ball, the aim line
// and the ring) and comes back once it lifts, for as long as the first shot is not made.
TEST(TutorialHandTest, TheDemonstrationStepsAsideWhileAFingerIsDown) {
    GameHarness game({SmallLevel()});
    Game()->StartLevel();
    ASSERT_TRUE(game.RunUntil([&] { return Hand()->visible(); }, 4.0));
    // A press that makes no shot: on the home button, let go off it over the top bar.
    engine::GameObject* home = GameScreen::Instance()->homeButton.Get();
    // Corners 0 and 2 lie opposite each other, so their midpoint is the button's centre, wherever
    // the layout puts it.
    auto corners = home->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector2 onHome{(corners[0].x + corners[2].x) / 2,
                                 (corners[0].y + corners[2].y) / 2};
    engine::Input::Script().Press(onHome);
    game.RunFrames(1);
    // 150 frames are 2.5 s, more than the 2 s the hand is given to return after the release, so a
    // loop that merely paused for a moment would show up during the hold.
    for (int frame = 0; frame < 150; ++frame) {
        game.RunFrames(1);
        ASSERT_FALSE(Hand()->visible()) << "frame " << frame << " of the hold";
    }
    engine::Input::Script().Release(onHome + engine::Vector2(0, -200));
    game.RunFrames(1);
    EXPECT_TRUE(TutorialHandScript::tutorialOn);
    // Still the game screen alone: the press on the home button was let go elsewhere and must not
    // count as a click.
    EXPECT_EQ(VisibleScreens(), "G");
    EXPECT_TRUE(game.RunUntil([&] { return Hand()->visible(); }, 2.0)) << "back once it lifts";
}
