/*
 * Checks the settings screen from the player's side: its switches and language row, and what
 * opening and closing it does to the game beneath. A test builds the game, calls tap methods or
 * scripts input, runs frames, then reads back what those changed: stored preferences, labels, the
 * mixer snapshot, recorded buzzes or the camera. Tests of what outlives a run build a
 * RestartableGame twice over one data folder, and the first must be gone before the second starts.
 * The build flag, LC_ALL and the camera shake strength belong to the whole process, so the tests
 * that change them reset them at their end for those that follow.
 */
#include <gtest/gtest.h>

#include "ScreenSupport.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "fixtures/game/RestartableGame.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundLibrary.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ColorSymbols.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameGlobals.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/flow/LevelManager.h"
#include "game/popups/NewAreaPopup.h"
#include "game/popups/PopupCanvas.h"
#include "game/popups/PopupManager.h"
#include "game/render/CameraScript.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/BackKeyHandler.h"
#include "game/ui/BigClearShake.h"
#include "game/ui/ButtonMethods.h"
#include "game/ui/SettingsScreen.h"
#include "tests/engine/audio/MixMeasure.h"

using namespace game;
using namespace game::testing;

namespace {

// Asks for the instance at each call, so the same helper serves both halves of a restart test. A
// pointer kept from the first program would belong to a game that has ended.
SettingsScreen* Settings() {
    return SettingsScreen::Instance();
}

// The name of the snapshot the mixer is on now. The service is used without a null check, so a
// game must be running when this is called.
std::string Mix() {
    return engine::Engine::Find<engine::AudioService>()->mixer().currentSnapshot();
}

// The fallback of -1 tells a key that was never written from a switch stored as 0 or 1, so a tap
// that forgets to store fails either way.
int StoredInt(const char* key) {
    return engine::Engine::FindOrFallback<engine::Preferences>().GetInt(key, -1);
}

// A centre tap on the screen: a press that the settings' backdrop takes when they are up.
engine::Vector2 Centre() {
    return ScreenCentre();
}

// One frame with the key down and one with it up, so that each call counts as a separate press and
// two calls in a row are two Back presses.
void PressEscape(GameHarness& game) {
    engine::Input::Script().KeyDown(engine::Key::Escape);
    game.RunFrames(1);
    engine::Input::Script().KeyUp(engine::Key::Escape);
    game.RunFrames(1);
}

}  // namespace

TEST(SettingsScreenTest, FreshInstallHasEverySwitchOnAndTheAllOnMix) {
    GameHarness game;
    SettingsScreen* settings = Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->SoundOn());
    EXPECT_TRUE(settings->MusicOn());
    EXPECT_TRUE(settings->VibrateOn());
    // The symbols switch is the exception to the test's name: it starts off, which is why the tap
    // in the next test stores a 1 for it and a 0 for vibrate.
    EXPECT_FALSE(settings->SymbolsOn());
    EXPECT_EQ(settings->soundLabel->text(), "SOUND ON");
    EXPECT_EQ(settings->musicLabel->text(), "MUSIC ON");
    EXPECT_EQ(settings->vibrateLabel->text(), "VIBRATE ON");
    EXPECT_EQ(Mix(), "AllOn");
    EXPECT_EQ(settings->versionLabel->text(), "Version " + engine::AppInfo::version());
    EXPECT_FALSE(settings->active) << "no state opens the settings";
}

// Each switch stores itself at once, shows its label and icon and moves the mixer.
TEST(SettingsScreenTest, EachTapStoresItsSwitchAndPicksTheMatchingSnapshot) {
    GameHarness game;
    SettingsScreen* s = Settings();
    // One row per tap: the method to call, the key it must write, the value expected there and the
    // mix expected afterwards.
    struct Step {
        void (SettingsScreen::*tap)();
        const char* key;
        int stored;
        const char* snapshot;
    };
    // The rows build on each other, so their order matters. Sound off gives SoundOff, music off as
    // well gives AllOff, sound back on leaves only the music out (MusicOff), and music back on
    // returns to AllOn; that visits all four mixes. The last two rows expect AllOn still, because
    // vibrate and symbols must not touch the mixer.
    const Step steps[] = {
        {&SettingsScreen::SoundButtonTapped, PrefKeys::kSoundOn, 0, "SoundOff"},
        {&SettingsScreen::MusicButtonTapped, PrefKeys::kMusicOn, 0, "AllOff"},
        {&SettingsScreen::SoundButtonTapped, PrefKeys::kSoundOn, 1, "MusicOff"},
        {&SettingsScreen::MusicButtonTapped, PrefKeys::kMusicOn, 1, "AllOn"},
        {&SettingsScreen::VibrateButtonTapped, PrefKeys::kVibrateOn, 0, "AllOn"},
        {&SettingsScreen::SymbolsButtonTapped, PrefKeys::kColorSymbolsOn, 1, "AllOn"},
    };
    for (const Step& step : steps) {
        (s->*step.tap)();
        EXPECT_EQ(StoredInt(step.key), step.stored) << step.key;
        EXPECT_EQ(Mix(), step.snapshot) << step.key;
    }
    EXPECT_EQ(s->vibrateLabel->text(), "VIBRATE OFF");
    EXPECT_EQ(s->vibrateIcon->sprite, s->vibrateOffSprite);
    EXPECT_EQ(s->soundIcon->sprite, s->soundOnSprite);
    EXPECT_TRUE(ColorSymbols::On());
    EXPECT_FALSE(engine::Engine::FindOrFallback<engine::Preferences>().dirty())
        << "each tap saves the store at once";

    // Music goes off first so that the mix to return to differs from the default. With sound on
    // and music off, the interstitial silences everything and its end must work the mix out again
    // from the switches.
    s->SetMusicOn(false);
    s->StartInterstitial();
    EXPECT_EQ(Mix(), "AllOff");
    s->EndInterstitial();
    EXPECT_EQ(Mix(), "MusicOff") << "the mix of the switches, not the all-on mix";
}

TEST(SettingsScreenTest, SwitchesSurviveARestartOfTheApp) {
    // Declared before the programs, so it is destroyed after them and the folder is still there
    // while the last one shuts down.
    TempDataDir dir("settings-restart");
    {
        // The inner block ends this program before the next is built. The second one can then know
        // the switches only from what the first left in the folder.
        RestartableGame program(dir.path);
        Settings()->SoundButtonTapped();
        Settings()->VibrateButtonTapped();
        Settings()->SymbolsButtonTapped();
    }
    RestartableGame program(dir.path);
    EXPECT_FALSE(Settings()->SoundOn());
    // The switch nobody tapped keeps its default, so loading the others must not disturb it.
    EXPECT_TRUE(Settings()->MusicOn());
    EXPECT_FALSE(Settings()->VibrateOn());
    EXPECT_TRUE(Settings()->SymbolsOn());
    EXPECT_EQ(Settings()->soundLabel->text(), "SOUND OFF");
    // No tap has happened in this run: the mix has to be chosen from the stored switches while the
    // game starts.
    EXPECT_EQ(Mix(), "SoundOff");
    EXPECT_TRUE(ColorSymbols::On());
}

// The language row: the device's language until the player picks one; the pick relabels the
// game at once and is kept for the next start.
TEST(SettingsScreenTest, TheChosenLanguageRelabelsTheGameAndSurvivesARestart) {
    using L = LocalizationDatabaseUtility;
    TempDataDir dir("settings-language");
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    {
        RestartableGame program(dir.path);
        // German comes from LC_ALL, which is set before the program is built.
        EXPECT_EQ(L::language, "de") << "the device's language by default";
        EXPECT_EQ(Settings()->languageLabel->text(), "AUTOMATISCH");
        EXPECT_EQ(Settings()->soundLabel->text(), "TON AN");
        Settings()->LanguageButtonTapped();  // English, the first
        Settings()->LanguageButtonTapped();  // then Simplified Chinese
        EXPECT_EQ(L::language, "zh-Hans");
        EXPECT_EQ(Settings()->soundLabel->text(), "音效：开");
        EXPECT_EQ(Settings()->languageLabel->text(), "简体中文");
    }
    {
        RestartableGame program(dir.path);
        EXPECT_EQ(L::language, "zh-Hans");
        EXPECT_EQ(Settings()->soundLabel->text(), "音效：开");
        // The cycle is automatic, English, Simplified Chinese and so on to Swedish, then automatic
        // again. Simplified Chinese is two taps past automatic, so 2 + 11 = 13 taps make one full
        // round. A language added to the list changes this count.
        for (int tap = 0; tap < 11; ++tap)
            Settings()->LanguageButtonTapped();  // past Swedish, the last: the device's again
        EXPECT_EQ(L::language, "de");
        EXPECT_EQ(Settings()->languageLabel->text(), "AUTOMATISCH");
        // Three taps on from automatic: English, Simplified Chinese, Traditional Chinese. The last
        // run then has to start with a pick that differs from both the device's language and the
        // pick stored before.
        Settings()->LanguageButtonTapped();
        Settings()->LanguageButtonTapped();
        Settings()->LanguageButtonTapped();
    }
    RestartableGame program(dir.path);
    EXPECT_EQ(L::language, "zh-Hant");
    EXPECT_EQ(Settings()->soundLabel->text(), "音效：開");
    ::unsetenv("LC_ALL");
}

// The real mixer rendering into memory: music and effects go quiet exactly by their switch.
TEST(SettingsScreenTest, LoopbackMixFollowsTheSwitchesAndTheChoiceSurvivesARestart) {
    using engine::testing::Rms;
    constexpr int kRate = 44100;
    TempDataDir dir("settings-loopback");
    // Advances the game frame by frame and collects the sound made meanwhile. At 44100 Hz each
    // game frame asks the device for 44100 / 60 = 735 sample frames, so render(6) covers a tenth
    // of a second. The backend is looked up on each call because every program has its own, and
    // the cast is not checked here, so the assertion below has to come first.
    auto render = [](int frames) {
        auto* device = dynamic_cast<engine::OpenALAudioBackend*>(
            &engine::Engine::Find<engine::AudioService>()->backend());
        std::vector<float> mix;
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Current().RunFrame();
            auto part = device->Render(kRate / 60);
            mix.insert(mix.end(), part.begin(), part.end());
        }
        return mix;
    };
    // The effect is loaded outside both programs, because it is played in the first run and again
    // after the restart.
    SoundLibrary sounds;
    auto effect = sounds.OneShot("ball_clear");
    auto music = [] { return Settings()->musicSource.Get(); };
    {
        RestartableGame program(dir.path, kRate);
        ASSERT_NE(dynamic_cast<engine::OpenALAudioBackend*>(
                      &engine::Engine::Find<engine::AudioService>()->backend()),
                  nullptr)
            << "no loopback device";
        ASSERT_NE(music(), nullptr);
        ASSERT_TRUE(music()->isPlaying());
        // The result is dropped: these two frames only let the sound get going before the level is
        // measured. Later calls whose result is unused serve the same purpose.
        render(2);
        EXPECT_GT(Rms(render(6)), 0.01) << "the music plays";

        Settings()->MusicButtonTapped();  // music off, effects on
        EXPECT_LT(Rms(render(6)), 1e-6) << "the music group is silent";
        AudioManager::PlaySoundEffect(effect.get());
        EXPECT_GT(Rms(render(3)), 0.01) << "effects still play";
        // Half a second of mixing, thrown away, to separate the effect just played from the
        // measurements that follow.
        render(30);

        Settings()->MusicButtonTapped();  // the reverse: music on, effects off
        Settings()->SoundButtonTapped();
        render(2);
        EXPECT_GT(Rms(render(6)), 0.01) << "the music plays again";
        // The music has to stop here, since it is switched on and would drown the answer. Whatever
        // is still heard after this can only be the effect.
        music()->Stop();
        AudioManager::PlaySoundEffect(effect.get());
        EXPECT_LT(Rms(render(6)), 1e-6) << "effects are silent";

        Settings()->MusicButtonTapped();  // both off
        AudioManager::PlaySoundEffect(effect.get());
        EXPECT_LT(Rms(render(6)), 1e-6) << "nothing is heard";
    }
    // The first run ended with both switches off. This one must start its music source and yet
    // stay silent, so the silence has to come from the restored mix and not from a source that was
    // never started.
    RestartableGame program(dir.path, kRate);
    ASSERT_TRUE(music()->isPlaying()) << "the source plays; the snapshot alone silences it";
    AudioManager::PlaySoundEffect(effect.get());
    render(2);
    EXPECT_LT(Rms(render(6)), 1e-6) << "both stay off after a restart";
    EXPECT_EQ(Mix(), "AllOff");
}

TEST(SettingsScreenTest, AdminButtonShowsOnlyInDevelopmentBuilds) {
    GameHarness game;
    const bool before = engine::AppInfo::isDevelopmentBuild();
    // Off, on and off again in the same game, so the screen has to decide at each Show. A button
    // set up once, or shown and never hidden again, fails on the second or third round.
    for (bool development : {false, true, false}) {
        engine::AppInfo::SetDevelopmentBuild(development);
        Settings()->Show();
        EXPECT_EQ(Settings()->adminButton->activeSelf(), development);
        Settings()->Close();
    }
    engine::AppInfo::SetDevelopmentBuild(true);
    Settings()->Show();
    Settings()->AdminButtonTapped();
    EXPECT_TRUE(Showing<AdminSettingsScreen>());
    Settings()->Close();
    EXPECT_FALSE(Showing<AdminSettingsScreen>()) << "closing the settings closes what is on them";
    engine::AppInfo::SetDevelopmentBuild(before);
}

// Opened from any screen, closing the settings leaves that same screen up, in the same state.
TEST(SettingsScreenTest, ClosingReturnsToTheScreenItWasOpenedFrom) {
    GameHarness game({SmallLevel(), SmallLevel()});
    ButtonMethods* buttons =
        GameScreen::Instance()->gameObject()->parent()->GetComponent<ButtonMethods>();
    // Notes which screens are visible and the game state, opens and closes the settings through
    // the button methods, and expects both to be as they were. The few frames after each click let
    // the change take effect, and the label names the failing place, since every call shares these
    // lines.
    auto openAndClose = [&](const char* where) {
        const std::string screens = VisibleScreens();
        const GameState state = Game()->State();
        buttons->OnClickOpenSettings();
        game.RunFrames(3);
        EXPECT_TRUE(Showing<SettingsScreen>()) << where;
        buttons->OnClickCloseSettings();
        game.RunFrames(3);
        EXPECT_FALSE(Showing<SettingsScreen>()) << where;
        EXPECT_EQ(VisibleScreens(), screens) << where;
        EXPECT_EQ(Game()->State(), state) << where;
    };
    openAndClose("first main menu");  // where going back to the last state gave no screen
    Game()->StartLevel();
    game.RunSeconds(1.5);
    openAndClose("play");
    Game()->LevelCompleted();
    game.RunSeconds(1.5);
    openAndClose("level won");
    Game()->GoToMainMenu();
    game.RunFrames(2);
    openAndClose("main menu again");
}

TEST(SettingsScreenTest, OpenInPlayPausesTheLevelAndNoPressSpendsAMove) {
    GameHarness game({SmallLevel(5)});
    Game()->StartLevel();
    game.RunSeconds(1.5);
    BallShooter* shooter = BallManager::Instance->ballShooter.Get();
    // Stops the test here if no ball is loaded, because its position is read on the next line.
    ASSERT_NE(shooter->currentBall.Get(), nullptr);
    const engine::Vector3 ballAt = shooter->currentBall->transform()->position();
    const double timeBefore = engine::Time::time();
    const int movesBefore = LevelManager::Instance->moveCounter;

    // A press begun on the field, the settings opened by Escape mid-aim, the release on them.
    const engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.2f};
    // The order is the point: the press and the drag reach the field, Escape opens the settings
    // while the finger is still down, and the release comes only afterwards. Were that release
    // taken as the end of the aim, it would shoot and cost a move.
    engine::Input::Script().Press(from);
    game.RunFrames(1);
    engine::Input::Script().MoveTo(from + engine::Vector2(-40, 160));
    game.RunFrames(1);
    PressEscape(game);
    ASSERT_TRUE(Showing<SettingsScreen>());
    EXPECT_TRUE(Settings()->pausedLevel());
    engine::Input::Script().Release();
    game.RunFrames(30);
    Tap(game, Centre());  // a tap on the backdrop
    game.RunFrames(30);
    EXPECT_EQ(LevelManager::Instance->moveCounter, movesBefore) << "no move is spent";
    // The margin covers the few frames played before the pause. The two waits of 30 frames alone
    // are a full second at 60 frames a second, so a clock that kept running would miss it by far.
    EXPECT_NEAR(engine::Time::time(), timeBefore, 0.1) << "no game time passes";
    EXPECT_EQ(shooter->currentBall->transform()->position(), ballAt) << "nothing moves";

    PressEscape(game);
    EXPECT_FALSE(Showing<SettingsScreen>());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Runs on after closing to show that the clock moves again and that the interrupted aim is not
    // fired late: the move counter is checked once more below.
    game.RunSeconds(0.5);
    EXPECT_GT(engine::Time::time(), timeBefore + 0.4);
    EXPECT_EQ(LevelManager::Instance->moveCounter, movesBefore);
    EXPECT_EQ(Game()->State(), GameState::Playing);
}

TEST(SettingsScreenTest, BackKeyClosesPopupsOpensInPlayClosesSettingsAndQuitsFromTheStartScreen) {
    GameHarness game({SmallLevel()});
    const bool before = engine::AppInfo::isDevelopmentBuild();
    engine::AppInfo::SetDevelopmentBuild(true);
    Game()->StartLevel();
    game.RunSeconds(1.2);
    // A card over play: Back closes it and nothing else.
    ASSERT_NE(PopupManager::Instance->GetPopup<NewAreaPopup>()->ShowPopup({1, "Coral Reef"}),
              nullptr);
    game.RunSeconds(0.6);
    ASSERT_NE(PopupCanvas::TopPopup(), nullptr);
    PressEscape(game);
    game.RunSeconds(0.6);
    EXPECT_EQ(PopupCanvas::TopPopup(), nullptr);
    // The closed card must also have left the canvas, not merely have stopped being the top popup.
    EXPECT_TRUE(PopupCanvas::Instance->gameObject()->children().empty());
    EXPECT_FALSE(Showing<SettingsScreen>());
    PressEscape(game);
    EXPECT_TRUE(Showing<SettingsScreen>());
    Settings()->AdminButtonTapped();
    PressEscape(game);
    EXPECT_FALSE(Showing<AdminSettingsScreen>()) << "the admin screen closes first";
    EXPECT_TRUE(Showing<SettingsScreen>());
    PressEscape(game);
    EXPECT_FALSE(Showing<SettingsScreen>());
    EXPECT_EQ(Game()->State(), GameState::Playing);
    // Every Back so far had something to close or open, so none of them may have asked the app to
    // quit.
    EXPECT_FALSE(game.engine().quitRequested());

    Game()->GoToMainMenu();
    game.RunFrames(2);
    // Where the app cannot end itself (a page), Back on the start screen leaves it running.
    BackKeyHandler* back =
        game.engine().scenes().activeScene()->FindObjectsOfType<BackKeyHandler>()[0];
    // Tried with the flag off first, because a quit request, once made, would hide whether this
    // press had made one.
    back->quitsOnStartScreen = false;
    PressEscape(game);
    EXPECT_FALSE(game.engine().quitRequested());
    EXPECT_EQ(Game()->State(), GameState::MainMenu);
    back->quitsOnStartScreen = true;
    PressEscape(game);
    EXPECT_TRUE(game.engine().quitRequested()) << "Back on the start screen leaves the game";
    engine::AppInfo::SetDevelopmentBuild(before);
}

// A chain buzzes once, a win buzzes; with the switch off nothing does.
TEST(SettingsScreenTest, VibrateSwitchGatesTheBuzzOfChainsAndWins) {
    GameHarness game({SmallLevel(), SmallLevel()});
    engine::Haptics* haptics = engine::Engine::Find<engine::Haptics>();
    ASSERT_NE(haptics, nullptr);
    ASSERT_NE(haptics->recording(), nullptr);
    // A reference to the recorder's own list, so its size grows as the game buzzes and the counts
    // below are running totals.
    auto& played = haptics->recording()->played;
    BallManager* balls = BallManager::Instance.Get();
    Game()->StartLevel();
    game.RunSeconds(1.2);
    // Fetches the front ball anew for each clear. The heap must not be empty when this is called.
    auto heapBall = [&] { return balls->ballsInLevel->front().Get(); };
    for (int i = 0; i < 4; ++i) {  // four clears of one chain, a frame apart
        balls->BallCleared(heapBall());
        game.RunFrames(1);
    }
    EXPECT_EQ(played.size(), 1u);
    // Half a second without a clear ends the chain, so the next ball counts as the first of a new
    // one and buzzes again.
    game.RunSeconds(0.5);
    balls->BallCleared(heapBall());  // the next chain
    EXPECT_EQ(played.size(), 2u);
    Game()->LevelCompleted();
    // The last entry is now the win and the first is a chain, which is what the length comparison
    // relies on.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_GT(played.back().seconds, played.front().seconds) << "a win buzzes longer";

    Settings()->VibrateButtonTapped();
    Game()->LoadNextLevel();
    game.RunSeconds(1.2);
    balls->BallCleared(heapBall());
    Game()->LevelCompleted();
    EXPECT_EQ(played.size(), 3u) << "vibrate off: no buzz";
}

// A chain of 25 cleared balls knocks the camera once and it settles back where the framing put
// it; smaller chains do not; a cameraShake of 0 turns it off.
TEST(SettingsScreenTest, BigClearsShakeTheCameraUnlessShakingIsOff) {
    // Eight rows of ten make 80 balls. The chains below clear 24 + 25 + 5 + 25 = 79 of them, so
    // there is a ball left for every call; longer chains need a larger level.
    GameHarness game(
        {MakeLevel(std::vector<std::string>(8, "YYYYYYYYYY"), {{BallType::Yellow, 80}}, 9)});
    BallManager* balls = BallManager::Instance.Get();
    Game()->StartLevel();
    game.RunSeconds(1.2);
    CameraScript* camera = CameraScript::instance.Get();
    ASSERT_NE(camera, nullptr);
    // Taken once the level has started and before any shake, as the place to return to. It is
    // compared for exact equality later, so a shake has to put the camera back and not just near.
    const engine::Vector3 framed = camera->cam->transform()->localPosition();
    auto clearChain = [&](int count) {
        for (int i = 0; i < count; ++i) {
            balls->BallCleared(balls->ballsInLevel->front().Get());
            game.RunFrames(1);
        }
    };
    clearChain(BigClearShake::kBigClearBalls - 1);
    EXPECT_FALSE(camera->isShaking()) << "24 balls is no big clear";
    // Without this pause the next ball would be the 25th of the same chain, and the shake would
    // come one ball into the second round.
    game.RunSeconds(0.5);  // a new chain
    clearChain(BigClearShake::kBigClearBalls);
    EXPECT_TRUE(camera->isShaking());
    EXPECT_NE(camera->cam->transform()->localPosition(), framed);
    clearChain(5);  // the same chain goes on: one knock per chain
    // Long enough for the shake to end and also for the chain to end, so the clears with shaking
    // turned off start counting from zero.
    game.RunSeconds(0.8);
    EXPECT_FALSE(camera->isShaking());
    EXPECT_EQ(camera->cam->transform()->localPosition(), framed) << "back where the framing put it";

    const float strength = ZavGameGlobals::cameraShake;
    ZavGameGlobals::cameraShake = 0;
    clearChain(BigClearShake::kBigClearBalls);
    EXPECT_FALSE(camera->isShaking());
    ZavGameGlobals::cameraShake = strength;
}
