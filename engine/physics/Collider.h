#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ShapeView;
}

// Base of the collider components. A collider on an object with an enabled Rigidbody moves
// with that body (several colliders make one compound body); without one it is static. A
// trigger never blocks anything: it reports what enters it (OnTriggerEnter) and queries
// (OverlapSphere, OverlapBox, Raycast) never see it.
//
// Copying (Instantiate) copies the settings only; the Bullet objects are made when the copy
// is enabled in a scene with a PhysicsWorld, and removed when it is disabled.
class Collider : public Component {
public:
    enum class Kind { Sphere, Box, Mesh };

    Collider();
    Collider(const Collider& other);  // the default copy, where the Bullet types are complete
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);
    // Offset of the shape from the object's origin, in the object's local frame.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The body this collider moves with, or null for a static collider.
    // A trigger on an object with a body is carried by that body and reports it here too.
    Rigidbody* attachedRigidbody() const;
    // In the physics world now (enabled, on an active object, with a PhysicsWorld).
    bool inWorld() const { return registered_; }
    // World centre of the shape as the physics world has it (last step, or where it was added).
    Vector3 worldCenter() const;

    virtual Kind kind() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape for the object's current world scale (lossy scale).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    // Resizes shape_ in place for `scale` when the shape allows it; false asks for a rebuild.
    virtual bool ResizeShape(btCollisionShape& /*shape*/, const Vector3& /*scale*/) const {
        return false;
    }
    // Subclasses call this after a size change (radius, size, mesh).
    void ShapeSettingsChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct physics::ShapeView;

    void Register();
    void Unregister();
    bool JoinsBody() const { return !isTrigger_ && kind() != Kind::Mesh; }
    void MakeShape();
    void AddStandalone();
    void RemoveStandalone();
    // Standalone colliders follow their transform; returns true when the pose changed.
    void SyncStandalone();
    void ApplyScale(const Vector3& scale);
    Vector3 LocalOffset() const;  // centre scaled by the applied scale
    void ApplyMaterial(btCollisionObject& object) const;

    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
    PhysicMaterial material_;

    // Physics state: never copied (a copy makes its own Bullet objects when it is enabled).
    PerObject<PhysicsWorld*> world_;
    PerObject<Rigidbody*> body_;  // set while our shape is part of that body
    PerObject<bool> registered_;
    PerObject<std::unique_ptr<btCollisionShape>> shape_;
    // Our own object when static or a trigger.
    PerObject<std::unique_ptr<btCollisionObject>> object_;
    PerObject<Vector3, 1, 1, 1> appliedScale_;
    PerObject<std::uint64_t, ~std::uint64_t(0)> poseStamp_;
    PerObject<int, -1> appliedLayer_;
    PerObject<std::uint32_t> id_;  // registration order in the world: ties in query order
    // Index in the body's compound shape, -1 when the shape is the body's.
    PerObject<int, -1> childIndex_;
    PerObject<std::size_t> listIndex_;              // slot in the world's standalone list
    PerObject<std::vector<std::uint32_t>> inside_;  // trigger: ids of the colliders inside, sorted
};

}  // namespace engine
