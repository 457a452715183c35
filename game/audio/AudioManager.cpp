/*
 * Plays the game's sound effects through a pool of audio sources that grows on demand. The static
 * calls go through Live(), which reads the slot filled by SetupManager and emptied on quit; with
 * no manager there, they log a warning and do nothing more. To play, an effect with clips is given
 * an idle source and starts itself on it. Stopping searches the same pool for playing sources,
 * which stay in it for reuse. A level reset stops them all.
 */
#include "game/audio/AudioManager.h"

#include <string>

#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/core/ZavGameManager.h"

namespace game {
namespace {
constexpr const char* kMissing = "AudioManager is missing!";
}

AudioManager* AudioManager::Live() {
    return instance.Get();
}

void AudioManager::SetupManager() {
    SingletonManager<AudioManager>::SetupManager();
    // A rejected duplicate leaves the registered manager in charge: its object goes at the
    // end of the frame and must not take the slot with it.
    if (Instance.Get() != this) return;
    instance = engine::Ref<AudioManager>(this);
    // Earlier subscriptions are dropped first, so running setup again does not make one reset call
    // the handler twice.
    StopListening();
    Listen(ZavGameManager::OnResetLevel, [] { StopAllSfx(); });
}

void AudioManager::OnDisable() {
    StopListening();
}

void AudioManager::OnApplicationQuit() {
    SingletonManager<AudioManager>::OnApplicationQuit();
    // Only the manager that holds the slot empties it; a duplicate that quits leaves the live one
    // reachable.
    if (instance.Get() == this) instance = nullptr;
}

void AudioManager::OnApplicationPause(bool paused) {
    if (auto* audio = engine::Engine::Find<engine::AudioService>()) audio->Pause(paused);
}

engine::AudioSource* AudioManager::AddSource() {
    engine::GameObject* copy = nullptr;
    if (engine::AudioSource* templ = _audioSource.Get()) {
        copy = engine::Instantiate(*templ->gameObject(), transform());
        copy->SetActive(true);
    } else {
        static bool warned = false;
        if (!warned)
            engine::Debug::LogWarning(
                "AudioManager has no audio source template: pooled sources "
                "play on the effects group");
        // The flag is static, so the warning appears once per run, while each later call still
        // builds a plain source.
        warned = true;
        copy = gameObject()->CreateChild("Audio Source");
        copy->AddComponent<engine::AudioSource>()->outputGroup = engine::AudioMixer::kEffects;
    }
    auto* source = copy->GetComponent<engine::AudioSource>();
    source->loop = true;
    audioSources.emplace_back(source);
    // The number is taken after the source joins the list, so the first is 1. Entries whose source
    // is gone still count.
    copy->SetName("Looping Audio Source: " + std::to_string(audioSources.size()));
    return source;
}

engine::AudioSource* AudioManager::AddNewAudioSourceToPool() {
    AudioManager* manager = Live();
    if (!manager) {
        engine::Debug::LogWarning(kMissing);
        return nullptr;
    }
    return manager->AddSource();
}

// The first idle source in pool order wins: with three sources and the first two playing, the
// third is returned. Nothing reserves it, so a second call before it starts playing can return the
// same one.
engine::AudioSource* AudioManager::TakeIdleSource() {
    if (audioSources.empty()) AddSource();
    for (const auto& ref : audioSources) {
        engine::AudioSource* source = ref.Get();
        if (source && !source->isPlaying()) return source;
    }
    return AddSource();  // every source is busy (or gone): the pool grows by one
}

void AudioManager::PlaySoundEffect(SoundEffect* soundEffect, engine::Transform* /*origin*/) {
    AudioManager* manager = Live();
    if (!manager) {
        engine::Debug::LogWarning(kMissing);
        return;
    }
    // Checked before a source is taken, so an effect with nothing to play never grows the pool.
    if (!soundEffect || !soundEffect->HasClips()) return;
    engine::AudioSource* source = manager->TakeIdleSource();
    if (dynamic_cast<LoopingSoundEffect*>(soundEffect)) {
        source->gameObject()->SetName("Looping Audio Source");
    } else if (dynamic_cast<OneShotSoundEffect*>(soundEffect)) {
        source->gameObject()->SetName("One Shot Audio Source");
    }
    soundEffect->PlaySoundEffect(source);
}

void AudioManager::StopLoopingSoundEffect(SoundEffect* soundEffectToStop) {
    AudioManager* manager = Live();
    if (!manager) {
        engine::Debug::LogWarning(kMissing);
        return;
    }
    if (!soundEffectToStop || !soundEffectToStop->HasClips()) return;
    // The source that plays one of the effect's clips; idle sources that played it once are
    // passed over, and no clip is chosen (the effect's play order stays where it is).
    for (const auto& ref : manager->audioSources) {
        engine::AudioSource* source = ref.Get();
        if (source && source->isPlaying() && soundEffectToStop->Contains(source->clip)) {
            source->Stop();
            // One call stops one source: if two play this effect, the later one in the pool keeps
            // going.
            return;
        }
    }
}

void AudioManager::StopAllSfx() {
    AudioManager* manager = Live();
    if (!manager) {
        engine::Debug::LogWarning(kMissing);
        return;
    }
    for (const auto& ref : manager->audioSources)
        if (engine::AudioSource* source = ref.Get(); source && source->isPlaying()) source->Stop();
}

void AudioManager::PlayBallClearSFX() {
    // An unset effect is passed as null, which PlaySoundEffect ignores.
    PlaySoundEffect(ballClearedSfx.get(), nullptr);
}

}  // namespace game
