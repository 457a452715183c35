/*
 * Derives world-space values from local position, rotation and scale by walking up the parent
 * chain, which is read from the owning GameObject and not stored here. World setters convert
 * through the parent and store local values. Each local change takes a new process-wide stamp in
 * Touch, and localToWorldMatrix compares stamps to decide whether its cached matrix still holds.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const {
    return owner_->parent() ? owner_->parent()->transform() : nullptr;
}

std::size_t Transform::childCount() const {
    return owner_->children().size();
}

Transform* Transform::GetChild(std::size_t index) const {
    const auto& children = owner_->children();
    return index < children.size() ? children[index]->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_->FindChild(path);
    return found ? found->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The world pose has to be read before detaching, while the old parent still contributes to
    // it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject* self = owner_;
    std::unique_ptr<GameObject> detached;
    if (self->parent()) {
        detached = self->parent()->DetachChild(self);
    } else if (self->scene()) {
        detached = self->scene()->DetachRoot(self);
    }
    if (!detached) return;  // not owned by a scene or parent: nothing to move
    if (newParent) {
        newParent->gameObject()->AddChild(std::move(detached));
    } else if (Scene* scene = detached->scene()) {
        scene->AddRoot(std::move(detached));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Turns the world scale back into a local one: 2 under a parent scale of 4 becomes 0.5.
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1);
        SetLocalScale(worldScale / parentScale);
    }
    Touch();
}

namespace {
std::uint64_t gLastStamp = 0;
}  // namespace

void Transform::Touch() {
    changeStamp_ = ++gLastStamp;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

Matrix4 Transform::localToWorldMatrix() const {
    if (worldAt_ != 0) {
        bool unchanged = true;
        // One newer stamp on this transform or an ancestor spoils the cache: with worldAt_ at 10,
        // a parent moved at stamp 11 forces a recompute.
        for (const Transform* t = this; t && unchanged; t = t->parent())
            unchanged = t->changeStamp_ <= worldAt_;
        if (unchanged) return world_;
    }
    // Applied right to left: scale, then rotation, then translation, the same order as
    // TransformPoint.
    Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1), localScale_);
    const Transform* p = parent();
    world_ = p ? p->localToWorldMatrix() * local : local;
    // The latest stamp anywhere covers the whole parent chain at once. The floor of 1 keeps 0 free
    // to mean never computed.
    worldAt_ = std::max<std::uint64_t>(gLastStamp, 1);
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// A per-axis product that ignores rotation, so it is only approximate when a non-uniformly scaled
// parent has a rotated child.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* par = parent();
    // World rotation is parent * local, so the parent's inverse has to be applied on the left.
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 v = localRotation_ * (local * localScale_) + localPosition_;
    const Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse: ancestors first, then translation, rotation and scale.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

std::string Transform::DisplayText() const {
    return owner_->name() + " (Transform)";
}

}  // namespace engine
