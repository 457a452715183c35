/*
 * Polls two keys in Update and passes the effects to AudioManager's static calls, which find the
 * source to play on. L is tested first, so O is ignored in a frame where both go down.
 */
#include "game/audio/AudioManagerTest.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"

namespace game {

void AudioManagerTest::Update() {
    if (engine::Input::GetKeyDown(engine::Key::L)) {
        if (playingLoop) {
            AudioManager::StopLoopingSoundEffect(looping.get());
        } else {
            AudioManager::PlaySoundEffect(looping.get(), transform());
        }
        playingLoop = !playingLoop;
    } else if (engine::Input::GetKeyDown(engine::Key::O) && !oneShotEffects.empty()) {
        // The size check above keeps this range from being empty; three effects give 0, 1 or 2.
        int pick = engine::Random::Range(0, static_cast<int>(oneShotEffects.size()));
        AudioManager::PlaySoundEffect(oneShotEffects[static_cast<std::size_t>(pick)].get(),
                                      transform());
    }
}

}  // namespace game
