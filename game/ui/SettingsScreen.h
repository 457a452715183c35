#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenScript.h"

namespace game {

// The player's switches (sound, music, vibration and the colour symbols), the app version and,
// in development builds, the way to the admin screen. It opens over whatever screen is up and
// closes back to it; opened during play it pauses the level until it closes.
class SettingsScreen : public engine::ComponentOf<SettingsScreen, ScreenScript<SettingsScreen>> {
public:
    engine::Ref<engine::Image> musicIcon, soundIcon, vibrateIcon, symbolsIcon;
    engine::Ref<engine::GameObject> adminButton;
    engine::Ref<engine::GameObject> gdprButton, gpgsButton;
    std::shared_ptr<engine::Sprite> musicOnSprite, musicOffSprite, soundOnSprite, soundOffSprite,
        vibrateOnSprite, vibrateOffSprite, symbolsOnSprite, symbolsOffSprite;
    engine::Ref<engine::Text> musicLabel, soundLabel, vibrateLabel, symbolsLabel;
    engine::Ref<engine::Text> versionLabel;
    // The language row's value: the chosen language's own name, or "automatic".
    engine::Ref<engine::Text> languageLabel;
    // Names of the mixer's snapshots.
    std::string allOnSnapshot = "AllOn", allOffSnapshot = "AllOff", soundOffSnapshot = "SoundOff",
                musicOffSnapshot = "MusicOff";
    engine::Ref<engine::AudioSource> musicSource;

    static constexpr float kInterstitialFadeOutSeconds = 5.0f;
    static constexpr float kInterstitialFadeInSeconds = 2.0f;

    bool SoundOn() const { return soundOn_; }
    bool MusicOn() const { return musicOn_; }
    bool VibrateOn() const { return vibrateOn_; }
    bool SymbolsOn() const { return symbolsOn_; }
    void SetSoundOn(bool value);
    void SetMusicOn(bool value);
    void SetVibrateOn(bool value);
    void SetSymbolsOn(bool value);

    void SetupScreen() override;
    void Show() override;
    void Hide() override;
    // Back to the screen it was opened over (the close button, Back and Escape).
    void Close();
    // Whether the level is held still because the screen is open.
    bool pausedLevel() const { return pausedLevel_; }

    void SoundButtonTapped();
    void MusicButtonTapped();
    void VibrateButtonTapped();
    void SymbolsButtonTapped();
    // The next language: the device's first, then every language of the game in turn. The
    // game's texts change at once and the choice is kept for the next start.
    void LanguageButtonTapped();
    void AdminButtonTapped();
    void GDPRButtonTapped() {}
    void GPGSButtonTapped() {}

    void UpdateSound();
    void StartInterstitial();
    void EndInterstitial();

    // The snapshot for the present switches.
    const std::string& CurrentSnapshot() const;

private:
    void ShowLanguage();
    void TransitionTo(const std::string& snapshot, float seconds);
    void PauseLevel();
    void ResumeLevel();

    // The switches as this screen read them, and the pause it holds: a copy reads its own.
    engine::PerObject<bool, true> soundOn_, musicOn_, vibrateOn_;
    engine::PerObject<bool> symbolsOn_;
    engine::PerObject<bool> pausedLevel_;
    engine::PerObject<float, 1> timeScaleBeforePause_;
};

}  // namespace game
