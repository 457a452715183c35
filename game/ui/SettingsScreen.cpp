/*
 * Keeps the player's switches in the preferences, draws them on the screen and holds a running
 * level still while the screen is open. A switch changes through its Set method, which records the
 * value, saves it and redraws the icon and label; SetupScreen and the tap handlers both go that
 * way. Sound and music together pick one mixer snapshot. Show and Hide pair a pause with a resume
 * through pausedLevel_, so hiding a screen that paused nothing leaves the clock alone.
 */
#include "game/ui/SettingsScreen.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ColorSymbols.h"
#include "game/core/PrefKeys.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/data/LocalizedText.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/GameScreen.h"

namespace game {

namespace {

// A key never stored takes `whenAbsent`. Only a stored 1 reads as on; any other number is off.
bool ReadSwitch(const char* key, int whenAbsent = 1) {
    return engine::Engine::FindOrFallback<engine::Preferences>().GetInt(key, whenAbsent) == 1;
}

void StoreSwitch(const char* key, bool on) {
    engine::Preferences& prefs = engine::Engine::FindOrFallback<engine::Preferences>();
    prefs.SetInt(key, on ? 1 : 0);
    prefs.Save();
}

// Shows the text of row `key` on the label in capitals (`english` when the row is missing).
void ShowText(engine::Text* label, const std::string& key, const std::string& english) {
    if (label) LocalizedText::Attach(label, key, english, true)->Apply();
}

// Both texts are built from `name`: "Sound" switched on looks up row "SoundOn" and falls back to
// "Sound on". A new name needs matching rows in the text table.
void ShowSwitch(engine::Image* icon, const std::shared_ptr<engine::Sprite>& onSprite,
                const std::shared_ptr<engine::Sprite>& offSprite, engine::Text* label,
                const std::string& name, bool on) {
    if (icon) icon->sprite = on ? onSprite : offSprite;
    ShowText(label, name + (on ? "On" : "Off"), name + (on ? " on" : " off"));
}

// Null while there is no ball manager or it holds no shooter, so callers must check.
BallShooter* Shooter() {
    BallManager* balls = BallManager::Instance.Get();
    return balls ? balls->ballShooter.Get() : nullptr;
}

}  // namespace

void SettingsScreen::SetupScreen() {
    ScreenScript<SettingsScreen>::SetupScreen();
    // The base turns away a second instance and asks for its destruction; without this check that
    // duplicate would still go on to apply the switches.
    if (Instance() != this) return;
    // Each setter writes back what was just read, so absent keys end up stored with their
    // defaults. SetSoundOn picks a snapshot while musicOn_ still has its earlier value; SetMusicOn
    // right after settles it for both.
    SetSoundOn(ReadSwitch(PrefKeys::kSoundOn));
    SetMusicOn(ReadSwitch(PrefKeys::kMusicOn));
    SetVibrateOn(ReadSwitch(PrefKeys::kVibrateOn));
    SetSymbolsOn(ReadSwitch(PrefKeys::kColorSymbolsOn, 0));
    if (engine::Text* label = versionLabel.Get()) {
        LocalizedText* localized = LocalizedText::Attach(label, "Version", "Version {0}");
        localized->SetArguments({engine::AppInfo::version()});
    }
    ShowLanguage();
}

void SettingsScreen::ShowLanguage() {
    using L = LocalizationDatabaseUtility;
    engine::Text* label = languageLabel.Get();
    if (!label) return;
    // A valid forced language counts like a choice, so the row reads "Automatic" only when neither
    // is there.
    if (L::ChosenLanguage().empty() && !L::IsLanguageCode(L::forcedLanguage))
        ShowText(label, "LanguageAutomatic", "Automatic");
    else
        ShowText(label, "LanguageName", "English");
}

void SettingsScreen::LanguageButtonTapped() {
    using L = LocalizationDatabaseUtility;
    const std::vector<std::string>& codes = L::LanguageCodes();
    const std::string chosen = L::ChosenLanguage();
    // With codes a, b, c the taps go automatic, a, b, c, automatic. A chosen code that is no
    // longer in the list also leads back to automatic. The list must not be empty, since front()
    // is read first.
    std::string next = codes.front();
    if (!chosen.empty()) {
        auto at = std::find(codes.begin(), codes.end(), chosen);
        next = at == codes.end() || at + 1 == codes.end() ? std::string() : *(at + 1);
    }
    // A refused choice leaves every text as it was.
    if (!L::ChooseLanguage(next)) return;
    LocalizedText::ApplyEverywhere();
    if (GameScreen* game = GameScreen::Instance()) game->ShowLevelTitle();
    ShowLanguage();
}

void SettingsScreen::SetSoundOn(bool value) {
    soundOn_ = value;
    StoreSwitch(PrefKeys::kSoundOn, value);
    ShowSwitch(soundIcon.Get(), soundOnSprite, soundOffSprite, soundLabel.Get(), "Sound", value);
    UpdateSound();
}

void SettingsScreen::SetMusicOn(bool value) {
    musicOn_ = value;
    StoreSwitch(PrefKeys::kMusicOn, value);
    ShowSwitch(musicIcon.Get(), musicOnSprite, musicOffSprite, musicLabel.Get(), "Music", value);
    UpdateSound();
}

void SettingsScreen::SetVibrateOn(bool value) {
    vibrateOn_ = value;
    StoreSwitch(PrefKeys::kVibrateOn, value);
    ShowSwitch(vibrateIcon.Get(), vibrateOnSprite, vibrateOffSprite, vibrateLabel.Get(), "Vibrate",
               value);
}

void SettingsScreen::SetSymbolsOn(bool value) {
    symbolsOn_ = value;
    StoreSwitch(PrefKeys::kColorSymbolsOn, value);
    ShowSwitch(symbolsIcon.Get(), symbolsOnSprite, symbolsOffSprite, symbolsLabel.Get(), "Symbols",
               value);
    ColorSymbols::Set(value);
}

// Sound on with music off gives musicOffSnapshot; sound off with music on gives soundOffSnapshot.
const std::string& SettingsScreen::CurrentSnapshot() const {
    if (soundOn_) return musicOn_ ? allOnSnapshot : musicOffSnapshot;
    return musicOn_ ? soundOffSnapshot : allOffSnapshot;
}

void SettingsScreen::UpdateSound() {
    TransitionTo(CurrentSnapshot(), 0);
}

// The switches stay untouched, so EndInterstitial can work out the right snapshot from them again.
void SettingsScreen::StartInterstitial() {
    TransitionTo(allOffSnapshot, kInterstitialFadeOutSeconds);
}

void SettingsScreen::EndInterstitial() {
    TransitionTo(CurrentSnapshot(), kInterstitialFadeInSeconds);
}

void SettingsScreen::TransitionTo(const std::string& snapshot, float seconds) {
    if (engine::AudioService* audio = engine::Engine::Find<engine::AudioService>())
        audio->mixer().TransitionTo(snapshot, seconds);
}

void SettingsScreen::SoundButtonTapped() {
    SetSoundOn(!soundOn_);
}

void SettingsScreen::MusicButtonTapped() {
    SetMusicOn(!musicOn_);
    // The setter only moves the mixer; the source itself is started or stopped here, after
    // musicOn_ has flipped.
    if (engine::AudioSource* music = musicSource.Get()) {
        if (musicOn_)
            music->Play();
        else
            music->Stop();
    }
}

void SettingsScreen::VibrateButtonTapped() {
    SetVibrateOn(!vibrateOn_);
}

void SettingsScreen::SymbolsButtonTapped() {
    SetSymbolsOn(!symbolsOn_);
}

void SettingsScreen::AdminButtonTapped() {
    if (AdminSettingsScreen* admin = AdminSettingsScreen::Instance())
        admin->Show();
    else
        engine::Debug::LogWarning("SettingsScreen: no admin settings screen to open");
}

void SettingsScreen::Show() {
    if (engine::GameObject* admin = adminButton.Get())
        admin->SetActive(engine::AppInfo::isDevelopmentBuild());
    // The base Show sets `active`, so this test has to come before it.
    if (!active) PauseLevel();
    ScreenScript<SettingsScreen>::Show();
}

// Also reached from Awake and from a change to a game state the screen doesn't list, so the level
// resumes however the screen goes away.
void SettingsScreen::Hide() {
    ScreenScript<SettingsScreen>::Hide();
    ResumeLevel();
}

void SettingsScreen::Close() {
    if (AdminSettingsScreen* admin = AdminSettingsScreen::Instance(); admin && admin->active)
        admin->Hide();
    Hide();
}

// The level holds still: no time passes and the shooter neither aims nor shoots, so a press
// that began before the screen opened cannot spend a move behind it.
void SettingsScreen::PauseLevel() {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    // A second pause would save 0 as the scale to return to, and the level would stay frozen after
    // closing. Opened at scale 0.5, the clock goes to 0 and later back to 0.5.
    if (pausedLevel_ || !game || game->State() != GameState::Playing) return;
    pausedLevel_ = true;
    timeScaleBeforePause_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    if (BallShooter* shooter = Shooter()) shooter->SetEnabled(false);
}

void SettingsScreen::ResumeLevel() {
    // Without this, a Hide with no pause behind it would overwrite the time scale and enable the
    // shooter.
    if (!pausedLevel_) return;
    pausedLevel_ = false;
    engine::Time::SetTimeScale(timeScaleBeforePause_);
    if (BallShooter* shooter = Shooter()) shooter->SetEnabled(true);
}

}  // namespace game
