#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Plays one of its clips, picked at random (engine::Random), on its own object's audio source
// when created.
class RandomSoundScript : public engine::ComponentOf<RandomSoundScript> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::AudioClipPtr> clips;

    void Awake() override;
};

}  // namespace game
