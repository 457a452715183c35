/*
 * Connects a collider component to Bullet. While registered, its shape is either part of the
 * object's Rigidbody (body_ is set) or belongs to a static collision object of its own (object_ is
 * set), and later calls branch on these two pointers. Register chooses the route and Unregister
 * undoes it, so a changed trigger flag or centre is applied by leaving and joining again. Size and
 * scale changes first try to resize the shape in place. ShapeView::Of turns either case into one
 * pose and shape for the overlap and ray tests.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseStamp.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

using physics::ToBt;
using physics::ToGlm;

Collider::Collider() = default;
Collider::Collider(const Collider& other) = default;

// The body or the world holds plain pointers to this collider, so it has to leave them before its
// memory goes.
Collider::~Collider() {
    Unregister();
}

void Collider::OnEnable() {
    Register();
}

void Collider::OnDisable() {
    Unregister();
}

// The flag decides in Register whether the collider may join a body. It therefore leaves under the
// old value and joins under the new one; a collider that was not registered only stores the flag.
void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    bool wasRegistered = registered_;
    Unregister();
    isTrigger_ = trigger;
    if (wasRegistered) Register();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
    if (object_) ApplyMaterial(*object_);
    // A body has one material for all its shapes, taken from the first collider in its list.
    // Changing a later collider's material leaves the body as it is.
    if (body_ && body_->body_ && !body_->colliders_.empty() && body_->colliders_.front() == this)
        ApplyMaterial(*body_->body_);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    if (!registered_) return;
    Unregister();
    Register();
}

// Tries the cheap path first: a shape resized in place keeps its Bullet object and, for a trigger,
// the list of what is inside. If ResizeShape refuses, or there was no shape yet, the collider
// leaves and joins again with a new one.
void Collider::ShapeSettingsChanged() {
    if (!registered_) return;
    if (shape_ && ResizeShape(*shape_, appliedScale_)) {
        if (body_) {
            body_->ShapeResized();
        } else if (object_ && world_) {
            auto& bullet = world_->bullet();
            bullet.world.updateSingleAabb(object_.get());
            // Drops the contact data cached for this object's pairs, which was computed for the
            // old size.
            if (auto* proxy = object_->getBroadphaseHandle())
                bullet.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
                    proxy, &bullet.dispatcher);
        }
        return;
    }
    Unregister();
    Register();
}

// Without an object or a physics world the collider stays unregistered, and a later OnEnable tries
// again. Triggers, meshes and colliders without a body in the world all get an object of their
// own.
void Collider::Register() {
    if (registered_) return;
    GameObject* go = gameObject();
    if (!go) return;
    world_ = Engine::Find<PhysicsWorld>();
    if (!world_) {
        Debug::LogWarning(DisplayText() + " has no physics world to join");
        return;
    }
    // The id is given once and survives leaving and joining again, so the order of equal query
    // results stays stable.
    if (id_ == 0) id_ = world_->NextId();
    registered_ = true;
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    if (JoinsBody() && rb && rb->inWorld()) {
        rb->AttachCollider(this);
        return;
    }
    AddStandalone();
}

// The shape is freed last because the body or the collision object refers to it by plain pointer
// until it is detached. Clearing inside_ means a trigger that joins again reports everything
// inside it as new.
void Collider::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (body_) {
        body_->DetachCollider(this);
    } else {
        RemoveStandalone();
    }
    shape_.reset();
    inside_.clear();
}

void Collider::MakeShape() {
    appliedScale_ = transform()->lossyScale();
    shape_ = BuildShape(appliedScale_);
}

// For example, a centre of (0, 1, 0) under a scale of 2 gives (0, 2, 0). Rotation is left to the
// caller.
Vector3 Collider::LocalOffset() const {
    return center_ * appliedScale_;
}

void Collider::ApplyMaterial(btCollisionObject& object) const {
    object.setFriction(material_.friction);
    object.setRollingFriction(material_.rollingFriction);
    object.setSpinningFriction(material_.spinningFriction);
    object.setRestitution(material_.restitution);
}

void Collider::AddStandalone() {
    if (!world_) return;
    MakeShape();
    // The collider stays registered without an object here, so a later size or mesh change can
    // still build a shape.
    if (!shape_) return;  // nothing to collide with (an empty mesh)
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    ApplyMaterial(*object_);
    object_->setUserPointer(this);
    object_->setUserIndex(physics::kColliderTag);
    Transform* t = transform();
    Quaternion rotation = t->rotation();
    // The offset is turned with the object before it is added: an offset of (1, 0, 0) under a 90
    // degree turn about z lands at (0, 1, 0) from the origin.
    object_->setWorldTransform(ToBt(t->position() + rotation * LocalOffset(), rotation));
    poseStamp_ = physics::PoseStamp(t);
    appliedLayer_ = gameObject()->layer();
    world_->AddStandalone(this);
}

void Collider::RemoveStandalone() {
    if (!object_) return;
    if (world_) world_->RemoveStandalone(this);
    object_.reset();
}

void Collider::SyncStandalone() {
    if (!object_) return;
    auto& bullet = world_->bullet();
    int layer = gameObject()->layer();
    if (layer != appliedLayer_) {
        appliedLayer_ = layer;
        if (!isTrigger_ && object_->getBroadphaseHandle()) {
            object_->getBroadphaseHandle()->m_collisionFilterGroup = int(LayerBit(layer));
            object_->getBroadphaseHandle()->m_collisionFilterMask =
                int(world_->CollisionMask(layer));
            // Pairs were filtered with the old layer bits, so they have to be made anew with the
            // bits just written.
            bullet.world.refreshBroadphaseProxy(object_.get());
            btVector3 min, max;
            object_->getCollisionShape()->getAabb(object_->getWorldTransform(), min, max);
            world_->WakeAround(ToGlm(min), ToGlm(max));
        }
    }
    Transform* t = transform();
    std::uint64_t stamp = physics::PoseStamp(t);
    // An unchanged stamp means the transform has not moved since the last sync, which spares the
    // work below.
    if (stamp == poseStamp_) return;
    poseStamp_ = stamp;
    if (t->lossyScale() != appliedScale_) {
        // Scaled: build the shape again (rare for static colliders).
        Unregister();
        Register();
        return;
    }
    // Taken before the move, so that the box woken below covers both the place left and the place
    // reached.
    btVector3 oldMin, oldMax;
    object_->getCollisionShape()->getAabb(object_->getWorldTransform(), oldMin, oldMax);
    Quaternion rotation = t->rotation();
    object_->setWorldTransform(ToBt(t->position() + rotation * LocalOffset(), rotation));
    bullet.world.updateSingleAabb(object_.get());
    if (!isTrigger_) {
        // Bodies resting on a moved static collider must notice.
        btVector3 min, max;
        object_->getCollisionShape()->getAabb(object_->getWorldTransform(), min, max);
        min.setMin(oldMin);
        max.setMax(oldMax);
        world_->WakeAround(ToGlm(min), ToGlm(max));
    }
}

void Collider::ApplyScale(const Vector3& scale) {
    appliedScale_ = scale;
    if (shape_ && ResizeShape(*shape_, scale)) {
        if (body_) body_->ShapeResized();
        return;
    }
    // The old shape must outlive RebuildShape, which switches the body to the new one; it is freed
    // when this method returns.
    std::unique_ptr<btCollisionShape> previous = std::move(shape_);  // the body still uses it
    shape_ = BuildShape(scale);
    if (body_) body_->RebuildShape();
}

// A trigger is never part of the body's shape, so body_ is null for it and the body is looked up
// on the object instead.
Rigidbody* Collider::attachedRigidbody() const {
    if (body_) return body_;
    if (!isTrigger_ || !registered_) return nullptr;
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb && rb->inWorld() ? rb : nullptr;
}

Vector3 Collider::worldCenter() const {
    if (body_ && body_->body_) {
        const btTransform& pose = body_->body_->getWorldTransform();
        return ToGlm(pose * ToBt(LocalOffset()));
    }
    if (object_) return ToGlm(object_->getWorldTransform().getOrigin());
    const Transform* t = transform();
    return t ? t->position() + t->rotation() * (center_ * t->lossyScale()) : center_;
}

namespace physics {

// The collider must have a shape: the sphere and box cases read their size through it, so callers
// check shape_ or object_ first. With a body, the pose is the body's, with its origin moved to the
// shape's own centre.
ShapeView ShapeView::Of(const Collider& collider) {
    ShapeView view;
    if (collider.body_ && collider.body_->body_) {
        view.pose = collider.body_->body_->getWorldTransform();
        view.pose.setOrigin(view.pose * ToBt(collider.LocalOffset()));
    } else if (collider.object_) {
        view.pose = collider.object_->getWorldTransform();
    }
    view.shape = collider.shape_.get();
    switch (collider.kind()) {
        case Collider::Kind::Sphere:
            view.kind = Kind::Sphere;
            view.radius = static_cast<const btSphereShape*>(view.shape)->getRadius();
            break;
        case Collider::Kind::Box:
            view.kind = Kind::Box;
            // Bullet stores a box's half extents less the collision margin; this call adds the
            // margin back and gives the full size.
            view.halfExtents =
                static_cast<const btBoxShape*>(view.shape)->getHalfExtentsWithMargin();
            break;
        case Collider::Kind::Mesh:
            view.kind = Kind::Other;
            break;
    }
    return view;
}

}  // namespace physics

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
GameObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Rigidbody* Collision::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
