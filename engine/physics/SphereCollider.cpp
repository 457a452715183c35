/*
 * Turns a local radius and an object's scale into a Bullet sphere. Building, resizing and
 * reporting all go through ScaledRadius, so they agree on the size for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletWorld.h"

namespace engine {

namespace {
constexpr float kMinimumRadius = 1e-4f;  // a ball scaled to zero still has a shape
}

// A negative radius becomes 0. The new value is stored before the base class is told about the
// change.
void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeSettingsChanged();
}

// Absolute values let mirrored scales work: radius 0.5 with scale (1, -3, 2) gives 1.5.
float SphereCollider::ScaledRadius(const Vector3& scale) const {
    float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::max(radius_ * largest, kMinimumRadius);
}

float SphereCollider::worldRadius() const {
    // Without a transform the scale counts as 1.
    return ScaledRadius(transform() ? transform()->lossyScale() : Vector3(1));
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

bool SphereCollider::ResizeShape(btCollisionShape& shape, const Vector3& scale) const {
    // Changes the existing shape in place. The unchecked cast relies on the shape being a sphere,
    // as BuildShape makes it.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(ScaledRadius(scale));
    return true;
}

}  // namespace engine
