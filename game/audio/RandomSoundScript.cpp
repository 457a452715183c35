/*
 * On waking, takes the audio source of its own object, gives it one randomly drawn clip and starts
 * it; with no source or no clips it logs a warning and stays quiet.
 */
#include "game/audio/RandomSoundScript.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void RandomSoundScript::Awake() {
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        engine::Debug::LogWarning("RandomSoundScript on " + gameObject()->name() +
                                  " has no audio source");
        return;
    }
    // Checked before the draw, because an empty list has no valid index.
    if (clips.empty()) {
        engine::Debug::LogWarning("RandomSoundScript on " + gameObject()->name() + " has no clips");
        return;
    }
    // The side stream: however many sounds play, the balls' draws stay the same.
    int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    source->clip = clips[static_cast<std::size_t>(index)];
    source->Play();
}

}  // namespace game
