#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// A small health bar that floats over whatever carries it: a hit bounces it, eases its fill
// to the new health, lifts it and fades it out; an attack marker pulses while an attack is on.
// It stays upright however its carrier turns. (Nothing in the game hits or attacks yet.)
class DamageScript : public engine::ComponentOf<DamageScript> {
public:
    bool isMoving = false;
    bool isChanging = false;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::RectTransform> bg;
    engine::Ref<engine::RectTransform> attack;
    engine::Ref<engine::CanvasGroup> canvas;
    float health = 1;

    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kRiseHeight = 40;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kPulseSeconds = 0.25f;
    static constexpr float kPulseScale = 1.2f;

    void Start() override;
    void Update() override;
    // Hidden mid-motion, its sequences stop: the next hit starts the rise afresh.
    void OnDisable() override;
    void Attack(bool attackOn);
    void Hit(float newHealth);

private:
    engine::Sequence Attack_CR();
    engine::Sequence Move_CR();
};

}  // namespace game
