#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;
namespace physics {
struct ShapeView;
}

// A body moved by the physics world. Its shape is made of the non-trigger sphere and box
// colliders on the same object; the body's origin is the object's origin.
//
// Sync with the transform: before each step, a transform changed by game code teleports the
// body (velocity kept); after each step, the world writes the poses of moving bodies back to
// their transforms. Drag is ours, not Bullet's damping: every step the velocity is multiplied
// by 1 / (1 + drag * dt) (angular velocity likewise with angularDrag).
//
// Disabling the object takes the body out of the world; enabling puts it back with the
// velocity it had. Copying (Instantiate) copies the settings and the velocity it was given;
// the Bullet body is made when the copy is enabled.
class Rigidbody : public ComponentOf<Rigidbody> {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);  // the default copy, where the Bullet types are complete
    ~Rigidbody() override;

    // World pose of the body. Setting it teleports at once.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    // Moves the body at the next step: a kinematic body sweeps there (it pushes what is in
    // the way), a dynamic one is placed there keeping its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Force and Acceleration act during the next step and do not wake a sleeping body (a
    // sleeping body rests on its supports); Impulse and VelocityChange act at once and wake
    // it. Nothing happens to a kinematic body or one outside the world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    float mass() const { return mass_; }
    void SetMass(float mass);  // at least 1e-4
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    // A kinematic body is moved by game code only: gravity and contacts do not move it, but it
    // pushes dynamic bodies.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    // Whether the world's gravity acts on this body.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    // RigidbodyConstraints bits: frozen axes keep their velocity at zero, whatever pushes.
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);

    // Below both speeds for the world's sleep time, a body (with its whole resting heap) goes
    // to sleep. Negative values take the world's thresholds.
    void SetSleepThresholds(float linear, float angular);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    bool inWorld() const { return inWorld_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend struct physics::ShapeView;

    void CreateBody();
    void AddToWorld();
    void RemoveFromWorld();
    void RebuildShape();
    void AttachCollider(Collider* collider);
    void DetachCollider(Collider* collider);
    void ShapeResized();
    void ApplyMassAndInertia();
    void ApplyKinematicFlags();
    void ApplyGravity();
    void ApplySleepThresholds();
    void ApplyConstraints();
    void Teleport(const Vector3& position, const Quaternion& rotation);
    Collider* ColliderForChild(int childIndex) const;
    void PreStep(float dt);
    void PostStep();

    // Settings (copied).
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float sleepLinear_ = -1.0f;
    float sleepAngular_ = -1.0f;
    unsigned constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0, 0, 0};         // while there is no Bullet body
    Vector3 angularVelocity_{0, 0, 0};  // likewise

    // Physics state: never copied (a copy makes its own body when it is enabled).
    PerObject<PhysicsWorld*> world_;
    PerObject<GameObject*> owner_;  // our own object, kept for the per-step pass
    PerObject<std::unique_ptr<btRigidBody>> body_;
    PerObject<std::unique_ptr<btCollisionShape>> ownShape_;  // compound or empty shape
    PerObject<std::vector<Collider*>> colliders_;
    PerObject<bool> inWorld_;
    PerObject<bool> hasMovePosition_;
    PerObject<bool> hasMoveRotation_;
    PerObject<bool> movedThisStep_;  // kinematic MovePosition: write the transform after the step
    PerObject<Vector3, 0, 0, 0> movePosition_;
    PerObject<Quaternion, 1, 0, 0, 0> moveRotation_;
    PerObject<std::uint64_t, ~std::uint64_t(0)> poseStamp_;
    PerObject<Vector3, 0, 0, 0> syncedPosition_;
    PerObject<Quaternion, 1, 0, 0, 0> syncedRotation_;
    PerObject<Vector3, 1, 1, 1> syncedScale_;
    PerObject<Vector3, 0, 0, 0> preStepVelocity_;
    PerObject<int, -1> appliedLayer_;
    PerObject<std::uint32_t> id_;
    PerObject<std::size_t> listIndex_;
};

}  // namespace engine
