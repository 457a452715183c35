#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A set of physics layers: layer n is bit (1 << n). The game writes masks as plain numbers
// (2048 is `LevelBall` alone).
using LayerMask = std::uint32_t;
constexpr int kLayerCount = 32;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask LayerBit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (LayerMask(1) << layer) : 0;
}

// World axes along which the solver may not move, or about which it may not turn, a body (a
// ball held in the heap's plane freezes position z and rotation x and y). Bits, combined with |.
namespace RigidbodyConstraints {
enum : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
};
}  // namespace RigidbodyConstraints

// How Rigidbody::AddForce treats its vector.
enum class ForceMode {
    Force,          // newtons over the step: velocity changes by f / mass * dt
    Acceleration,   // over the step, whatever the mass: velocity changes by a * dt
    Impulse,        // at once: velocity changes by j / mass
    VelocityChange  // at once, whatever the mass: velocity changes by dv
};

// Surface of a collider. Bullet combines the two sides of a contact by multiplying
// friction and restitution; rolling friction is one side's value times the other's friction.
struct PhysicMaterial {
    float friction = 0.5f;
    float rollingFriction = 0.0f;   // resists rolling (balls stop rolling on a floor)
    float spinningFriction = 0.0f;  // resists spinning about the contact normal
    float restitution = 0.0f;       // bounciness, 0 to 1
    bool operator==(const PhysicMaterial&) const = default;
};

// The first hit of a ray.
struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

// A new contact, as one of the two objects sees it. Valid only during the callback.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // ours
    Vector3 point{0};                  // first (deepest) contact point, in the world
    Vector3 normal{0};                 // from the other collider toward us
    // Our velocity minus the other's, just before the step that made the contact: a ball
    // landing on a floor at 5 units/s sees (0, -5, 0) against the normal (0, 1, 0).
    Vector3 relativeVelocity{0};
    GameObject* gameObject() const;  // the other object
    Rigidbody* rigidbody() const;    // the other body, or null for a static collider
};

}  // namespace engine
