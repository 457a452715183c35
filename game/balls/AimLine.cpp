/*
 * Casts three parallel rays and keeps the nearest hit. The result is empty without a physics
 * world, with a direction of almost no length, or when all three rays miss.
 */
#include "game/balls/AimLine.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

std::optional<AimLineHit> FirstAimLineHit(const engine::Vector3& origin,
                                          const engine::Vector3& direction, float sideReach,
                                          engine::LayerMask mask) {
    engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>();
    float length = glm::length(direction);
    if (!world || length <= 0.00001f) return std::nullopt;
    engine::Vector3 dir = direction / length;
    // Sideways in the plane of the shot (x, y), at right angles to the flight.
    engine::Vector3 side(-dir.y, dir.x, 0);
    // A shot along z has no sideways part in x and y, and normalizing that zero vector would
    // divide by zero, so x serves instead.
    if (glm::length(side) < 1e-4f) side = engine::Vector3(1, 0, 0);
    side = glm::normalize(side) * sideReach;
    std::optional<AimLineHit> best;
    for (const engine::Vector3& offset : {engine::Vector3(0), side, -side}) {
        auto hit = world->Raycast(origin + offset, dir, 10000.0f, mask);
        if (hit && (!best || hit->distance < best->hit.distance))
            best = AimLineHit{*hit, hit->point};
    }
    return best;
}

}  // namespace game
