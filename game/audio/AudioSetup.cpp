/*
 * Builds the audio objects under a parent and fills them from the sound library, leaving the
 * manager's pool empty until sounds are played.
 */
#include "game/audio/AudioSetup.h"

namespace game {

AudioManager* BuildAudioManager(engine::GameObject* parent, SoundLibrary& sounds) {
    engine::GameObject* object = parent->CreateChild("AudioManager");
    auto* manager = object->AddComponent<AudioManager>();
    auto* templ = object->CreateChild("Audio Source Template")->AddComponent<engine::AudioSource>();
    templ->outputGroup = engine::AudioMixer::kEffects;
    // AddSource copies this template's whole object for each pooled source, so the output group
    // set above carries over.
    manager->_audioSource = templ;
    manager->ballClearedSfx = sounds.OneShot("ball_clear");
    return manager;
}

engine::AudioSource* BuildMusicSource(engine::GameObject* parent, SoundLibrary& sounds) {
    // Looping gives a silent effect instead of null on failure, so only the clip list needs
    // checking.
    auto music = sounds.Looping("music");
    auto* source = parent->CreateChild("Music")->AddComponent<engine::AudioSource>();
    source->outputGroup = engine::AudioMixer::kMusic;
    source->loop = true;
    source->clip = music->clips.empty() ? nullptr : music->clips.front();
    source->volume = music->maxVolume;
    source->playOnAwake = true;
    if (source->isActiveAndEnabled() && !source->isPlaying()) source->Play();  // already woken
    return source;
}

}  // namespace game
