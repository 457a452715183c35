#include "game/balls/AimLine.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {
namespace {

// Most aim lines end within a few units: rays of growing length find their first hit, and one
// that finds none within them is cast again at full length. (A mesh hit is cast again too: its
// distance is measured as a share of the ray's length.)
constexpr float kRayLengths[] = {4.0f, 12.0f, 10000.0f};

std::optional<engine::RaycastHit> FirstHit(const engine::PhysicsWorld& world,
                                           const engine::Vector3& from, const engine::Vector3& dir,
                                           engine::LayerMask mask) {
    std::optional<engine::RaycastHit> hit;
    for (float length : kRayLengths) {
        hit = world.Raycast(from, dir, length, mask);
        if (hit && hit->collider && hit->collider->kind() != engine::Collider::Kind::Mesh) break;
    }
    return hit;
}

}  // namespace

std::optional<AimLineHit> FirstAimLineHit(const engine::Vector3& origin,
                                          const engine::Vector3& direction, float sideReach,
                                          engine::LayerMask mask) {
    engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>();
    float length = glm::length(direction);
    if (!world || length <= 0.00001f) return std::nullopt;
    engine::Vector3 dir = direction / length;
    // Sideways in the plane of the shot (x, y), at right angles to the flight.
    engine::Vector3 side(-dir.y, dir.x, 0);
    if (glm::length(side) < 1e-4f) side = engine::Vector3(1, 0, 0);
    side = glm::normalize(side) * sideReach;
    std::optional<AimLineHit> best;
    for (const engine::Vector3& offset : {engine::Vector3(0), side, -side}) {
        auto hit = FirstHit(*world, origin + offset, dir, mask);
        if (hit && (!best || hit->distance < best->hit.distance))
            best = AimLineHit{*hit, hit->point};
    }
    return best;
}

}  // namespace game
