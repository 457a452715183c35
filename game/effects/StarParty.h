#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// A celebration on the UI: a number of stars flung outwards from the edge of a rectangle.
class StarParty : public engine::ComponentOf<StarParty> {
public:
    int amount = 20;
    float maxSpeed = 1;
    engine::Ref<engine::Transform> particleTemplate;  // carries a StarParticle
    engine::Ref<engine::RectTransform> partyTRN;
    float size = 1;
    bool playWhenEnabled = false;
    bool moveWhenEnabled = false;
    engine::Ref<engine::AudioSource> audioSource;

    void OnEnable() override;
    void Show();
    void Show(float newSize);
};

}  // namespace game
