#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a GameObject, relative to its parent's transform.
class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    // Finds a descendant by "Child/Grandchild" path.
    Transform* Find(std::string_view path) const;
    // Re-parents the owning object (null: to the scene root); the world pose stays when asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return glm::inverse(rotation()) * world;
    }
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

    // Grows on every change of this transform (a process-wide count, so a later change always
    // has a bigger stamp than an earlier one anywhere); bodies use it to notice a teleport.
    std::uint64_t changeStamp() const { return changeStamp_; }

    std::string DisplayText() const override;

private:
    friend class GameObject;  // re-parenting marks the transform changed
    void Touch();
    GameObject* owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    std::uint64_t changeStamp_ = 0;
    // The world matrix as computed at stamp `worldAt_` (0: never): still true while neither this
    // transform nor a parent has changed since.
    mutable Matrix4 world_{1};
    mutable std::uint64_t worldAt_ = 0;
};

}  // namespace engine
