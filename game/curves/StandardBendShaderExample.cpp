/*
 * Gives an object a short wobble when it is hit. Start finds the renderer and collider and writes
 * the bend's origin and height into the materials. Each collision is turned into a bounded bend
 * vector by ShakeFor, and Shake_CR then feeds the materials a changing bend amount frame by frame.
 * Without a renderer nothing is shown.
 */
#include "game/curves/StandardBendShaderExample.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/geometry/ZavLerp.h"

namespace game {

using engine::Vector3;

void StandardBendShaderExample::Start() {
    thisRenderer = GetComponent<engine::Renderer>();
    thisCollider = GetComponent<engine::Collider>();
    engine::Renderer* renderer = thisRenderer.Get();
    if (!renderer) return;
    const float height = BendHeight();
    for (const auto& material : renderer->materials()) {
        // Written once, so the origin stays where the object stood at Start.
        material->SetVector("_BendOrigin", engine::Vector4(transform()->position(), 0));
        material->SetFloat("_BendHeight", height);
    }
}

// Tries the box, then the sphere, then the renderer's bounds, and ends at 1. A box 2 high at scale
// 1.5 gives 3; a mirrored object's negative scale still gives a positive height.
float StandardBendShaderExample::BendHeight() const {
    const engine::Collider* collider = thisCollider.Get();
    const float scale = std::abs(transform()->lossyScale().y);
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(collider))
        return box->size().y * scale;
    if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider))
        return 2 * sphere->radius() * scale;
    if (const engine::Renderer* renderer = thisRenderer.Get()) return renderer->bounds().size().y;
    return 1;
}

Vector3 StandardBendShaderExample::ShakeFor(const Vector3& normal,
                                            const Vector3& relativeVelocity) const {
    Vector3 shake = normal * glm::length(relativeVelocity);
    const float length = glm::length(shake);
    // Shortens the vector but keeps its direction: a unit normal hit at speed 7 with a limit of
    // 0.35 is scaled by 0.05. The length test keeps a zero vector from being divided by.
    if (length > maxBend && length > 0) shake *= maxBend / length;
    return shake;
}

void StandardBendShaderExample::OnCollisionEnter(const engine::Collision& collision) {
    StartSequence("Shake_CR", Shake_CR(ShakeFor(collision.normal, collision.relativeVelocity)));
}

void StandardBendShaderExample::SetBend(const Vector3& amount) {
    engine::Renderer* renderer = thisRenderer.Get();
    if (!renderer) return;
    for (const auto& material : renderer->materials())
        material->SetVector("_BendAmount", engine::Vector4(amount, 0));
}

engine::Sequence StandardBendShaderExample::Shake_CR(Vector3 startShake) {
    float elapsed = 0;
    // This loop ends without drawing its last moment; the bounce below starts at elapsed 0, which
    // is the full bend.
    while (elapsed < kBendInSeconds) {
        SetBend(ZavLerp::EaseOutCubic(Vector3(0), startShake, elapsed, kBendInSeconds));
        co_await engine::EndOfFrame();
        elapsed = std::min(elapsed + engine::Time::deltaTime(), kBendInSeconds);
    }
    elapsed = 0;
    do {
        SetBend(ZavLerp::EaseOutBounce(startShake, Vector3(0), elapsed, kBounceSeconds));
        co_await engine::EndOfFrame();
        elapsed = std::min(elapsed + engine::Time::deltaTime(), kBounceSeconds);
    } while (elapsed < kBounceSeconds);
}

}  // namespace game
