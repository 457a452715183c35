#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/audio/SoundEffect.h"

namespace game {

// The sounds that close a level: a short fanfare on a win, a short sting on a loss, through the
// sound-effect path (the sound switch silences them).
class LevelEndSounds : public engine::ComponentOf<LevelEndSounds> {
public:
    std::shared_ptr<OneShotSoundEffect> winSfx;
    std::shared_ptr<OneShotSoundEffect> loseSfx;

    void Start() override;

private:
    void LevelEnded(bool won);
};

}  // namespace game
