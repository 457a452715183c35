#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the object's origin (plus center). Its radius scales with the largest axis
// of the object's world scale, and may change at run time (a cleared ball shrinks it).
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);
    // The radius in the world: radius × the largest axis of the applied scale.
    float worldRadius() const;

    Kind kind() const override { return Kind::Sphere; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool ResizeShape(btCollisionShape& shape, const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;
    float radius_;
};

}  // namespace engine
