#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundEffect.h"
#include "game/core/SingletonManager.h"

namespace game {

// Plays every sound effect of the game on a pool of audio sources that grows by one whenever
// all of them are busy, and silences them all when a level is reset.
class AudioManager : public engine::ComponentOf<AudioManager, SingletonManager<AudioManager>> {
public:
    static inline engine::Ref<AudioManager> instance;

    // Template every pooled source is copied from (its output group decides its mixer group).
    engine::Ref<engine::AudioSource> _audioSource;
    // The pool of sources is this manager's own: a copy starts with none.
    engine::PerObject<std::vector<engine::Ref<engine::AudioSource>>> audioSources;
    std::shared_ptr<OneShotSoundEffect> ballClearedSfx;

    // `origin` names where the sound comes from; sounds are not positioned.
    static void PlaySoundEffect(SoundEffect* soundEffect, engine::Transform* origin = nullptr);
    static void PlaySoundEffect(const std::shared_ptr<SoundEffect>& soundEffect,
                                engine::Transform* origin = nullptr) {
        PlaySoundEffect(soundEffect.get(), origin);
    }
    static void StopLoopingSoundEffect(SoundEffect* soundEffectToStop);
    static void StopLoopingSoundEffect(const std::shared_ptr<SoundEffect>& soundEffectToStop) {
        StopLoopingSoundEffect(soundEffectToStop.get());
    }
    static void StopAllSfx();
    static engine::AudioSource* AddNewAudioSourceToPool();
    void PlayBallClearSFX();

    void SetupManager() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static AudioManager* Live();
    engine::AudioSource* TakeIdleSource();
    engine::AudioSource* AddSource();
};

}  // namespace game
