#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths) around the object's origin (plus center), turned with
// the object and scaled by its world scale.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    explicit BoxCollider(const Vector3& size = Vector3(1, 1, 1)) : size_(size) {}

    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);
    // Half edge lengths in the world (size × applied scale / 2).
    Vector3 worldHalfExtents() const;

    Kind kind() const override { return Kind::Box; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    Vector3 size_;
};

}  // namespace engine
