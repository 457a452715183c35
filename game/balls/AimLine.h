#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

// The first thing a shot along `direction` from `origin` touches. The ray of the aim line is as
// wide as the ball: a centre ray and one at each side of it, `sideReach` out in the plane of
// the shot (how far off its path the ball still touches a heap ball); the nearest hit wins. A
// single thin ray would slip through the gaps of the heap that the ball cannot pass, and end its
// line far behind where the ball really lands.
struct AimLineHit {
    engine::RaycastHit hit;
    engine::Vector3 point{0};
};
std::optional<AimLineHit> FirstAimLineHit(const engine::Vector3& origin,
                                          const engine::Vector3& direction, float sideReach,
                                          engine::LayerMask mask);

}  // namespace game
