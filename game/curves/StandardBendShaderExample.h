#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

// Bends its object's own materials when something hits it, then lets the bend bounce back:
// a cubic ease out to the hit over 0.15 s, then a bounce back to rest over 0.3 s.
class StandardBendShaderExample : public engine::ComponentOf<StandardBendShaderExample> {
public:
    engine::Ref<engine::Renderer> thisRenderer;
    engine::Ref<engine::Collider> thisCollider;
    engine::Ref<engine::Rigidbody> rbody;
    // The hit's bend never exceeds this (a fast ball would fold the object in half).
    float maxBend = 0.35f;

    static constexpr float kBendInSeconds = 0.15f;
    static constexpr float kBounceSeconds = 0.3f;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Bends in toward `startShake` and bounces back.
    engine::Sequence Shake_CR(engine::Vector3 startShake);
    // The bend a hit gives: the contact normal times the speed of the hit, bounded.
    engine::Vector3 ShakeFor(const engine::Vector3& normal,
                             const engine::Vector3& relativeVelocity) const;
    // The height the bend is spread over: the collider's extent along the object's up axis.
    float BendHeight() const;

private:
    void SetBend(const engine::Vector3& amount);
};

}  // namespace game
