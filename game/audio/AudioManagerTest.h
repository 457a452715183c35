#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/audio/SoundEffect.h"

namespace game {

// Debug keys for listening to effects: L starts and stops the loop, O plays a random one-shot.
class AudioManagerTest : public engine::ComponentOf<AudioManagerTest> {
public:
    std::shared_ptr<LoopingSoundEffect> looping;
    std::vector<std::shared_ptr<OneShotSoundEffect>> oneShotEffects;
    bool playingLoop = false;

    void Update() override;
};

}  // namespace game
