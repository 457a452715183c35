/*
 * Keeps one Bullet body in step with a game object's transform and with the colliders that make up
 * its shape. Enabling creates the body, gathers the colliders, builds the shape and only then
 * joins the world, since Bullet needs the shape by that point. In each step PreStep carries
 * game-side edits into Bullet, and PostStep writes the simulated pose back to the transform. The
 * pose stamp and the synced pose tie the two together: they record what both sides last agreed on,
 * so that a write by this class is not taken for a teleport. Most settings live in members too, so
 * they can be set before a body exists.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseStamp.h"

namespace engine {

using physics::ToBt;
using physics::ToGlm;

namespace {
// The solver's per-axis factor for the frozen bits starting at `first` (x, y, z in a row).
btVector3 FreeAxes(unsigned constraints, unsigned first) {
    // Shifting `first` walks the three neighbouring bits. With FreezePositionX (1) as `first` and
    // only FreezePositionY (2) set, the y test is 1 << 1 = 2 and the result is (1, 0, 1). This
    // relies on the x, y, z order of the enum.
    auto axis = [&](unsigned bit) { return (constraints & (first << bit)) ? 0.0f : 1.0f; };
    return btVector3(axis(0), axis(1), axis(2));
}

// Game code moving a transform by less than this is roundoff, not a teleport.
constexpr float kTeleportEpsilonSquared = 1e-8f;
// Bullet takes a mass of zero to mean a static body, so a dynamic one must stay above it.
constexpr float kMinimumMass = 1e-4f;
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const Rigidbody& other) = default;

// Leaving the world comes first because it reads the body's bounds, which Bullet computes from the
// shape. The colliders are then cut loose so that none keeps a pointer to this body.
Rigidbody::~Rigidbody() {
    RemoveFromWorld();
    for (Collider* c : colliders_) {
        // The object is going away with us (a component alone is disabled first).
        c->body_ = nullptr;
        c->childIndex_ = -1;
        c->registered_ = false;
    }
    colliders_.clear();
    // The current shape may belong to a collider rather than to ownShape_, so the body lets go of
    // it.
    if (body_) body_->setCollisionShape(nullptr);
}

// --- lifecycle ---------------------------------------------------------------------------

void Rigidbody::OnEnable() {
    world_ = Engine::Find<PhysicsWorld>();
    if (!world_) {
        Debug::LogWarning(DisplayText() + " has no physics world to join");
        return;
    }
    // An id already held is kept, so enabling again does not draw a new one.
    if (id_ == 0) id_ = world_->NextId();
    owner_ = gameObject();
    CreateBody();
    for (Collider* c : gameObject()->GetComponents<Collider>()) {
        // The last test keeps colliders_ free of duplicates: a collider can still belong to this
        // body when the object was switched off as a whole, because OnDisable then leaves the list
        // alone.
        if (!c->JoinsBody() || !c->isActiveAndEnabled() || c->body_ == this) continue;
        if (c->registered_) {
            if (c->body_) continue;  // belongs to another body (never on one object)
            // A registered collider without a body is in the world as a static one. It has to
            // leave before it can join, and with its shape dropped RebuildShape makes a new one.
            c->RemoveStandalone();
            c->shape_.reset();
        }
        c->world_ = world_;
        c->registered_ = true;
        if (c->id_ == 0) c->id_ = world_->NextId();
        c->body_ = this;
        colliders_.push_back(c);
    }
    // The body is not in the world yet, so this only sets shape, mass and inertia; AddToWorld then
    // enters the finished body once.
    RebuildShape();
    AddToWorld();
}

void Rigidbody::OnDisable() {
    if (!body_) return;
    RemoveFromWorld();
    GameObject* go = gameObject();
    // Switching off this component alone leaves the object active, so this is true; deactivating
    // the object or one of its parents makes it false.
    bool objectStays = go && go->scene() && go->activeInHierarchy() && !go->isBeingDestroyed();
    if (!objectStays) return;  // the colliders leave with the object
    // Only the body is switched off: its colliders stay, as static ones.
    std::vector<Collider*> list = colliders_;
    // With the list empty, RebuildShape gives the body an empty shape. That must happen before the
    // loop resets the collider shapes, or the body would point at freed memory.
    colliders_.clear();
    RebuildShape();
    for (Collider* c : list) {
        c->body_ = nullptr;
        c->childIndex_ = -1;
        c->shape_.reset();
        if (c->registered_) c->AddStandalone();
    }
}

void Rigidbody::CreateBody() {
    if (body_) return;
    // Bullet's constructor wants a shape, so an empty one holds the place until RebuildShape runs.
    ownShape_ = std::make_unique<btEmptyShape>();
    // Without a motion state, Bullet takes the start pose from m_startWorldTransform, and PostStep
    // reads the pose from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, ownShape_.get());
    info.m_linearDamping = 0;  // drag is applied by PreStep, see the class comment
    info.m_angularDamping = 0;
    Transform* t = transform();
    info.m_startWorldTransform = ToBt(t->position(), t->rotation());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(physics::kBodyTag);
    // Velocities set before the body existed take effect here; ApplyConstraints then strips their
    // frozen axes.
    body_->setLinearVelocity(ToBt(velocity_));
    body_->setAngularVelocity(ToBt(angularVelocity_));
    ApplyConstraints();
}

void Rigidbody::ApplyConstraints() {
    if (!body_) return;
    btVector3 linear = FreeAxes(constraints_, RigidbodyConstraints::FreezePositionX);
    btVector3 angular = FreeAxes(constraints_, RigidbodyConstraints::FreezeRotationX);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // The factors limit what forces and impulses add, not the speed a body already has. With z
    // frozen, a velocity of (3, 1, 2) is cut to (3, 1, 0); otherwise the body would go on drifting
    // along z.
    body_->setLinearVelocity(ToBt(velocity()) * linear);
    body_->setAngularVelocity(ToBt(angularVelocity()) * angular);
}

void Rigidbody::SetConstraints(unsigned constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    ApplyConstraints();
    // A sleeping body that has just been freed along an axis would otherwise hang where it is
    // until something else woke it.
    if (body_ && inWorld_ && !isKinematic_) body_->activate(true);
}

void Rigidbody::AddToWorld() {
    if (inWorld_ || !body_ || !world_) return;
    Transform* t = transform();
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();
    body_->setCenterOfMassTransform(ToBt(position, rotation));
    // Recording the entry pose, scale and stamp keeps the next PreStep from treating them as a
    // change made by game code.
    syncedPosition_ = position;
    syncedRotation_ = rotation;
    syncedScale_ = t->lossyScale();
    poseStamp_ = physics::PoseStamp(t);
    appliedLayer_ = gameObject()->layer();
    // The group is the object's own layer bit and the mask is its row of the collision matrix:
    // layer 11 gives group 2048.
    world_->bullet().world.addRigidBody(body_.get(), int(LayerBit(appliedLayer_)),
                                        int(world_->CollisionMask(appliedLayer_)));
    inWorld_ = true;
    world_->AddBody(this);
    // Bullet gives every body added to the world the world's gravity: set ours after.
    ApplyKinematicFlags();
    ApplyGravity();
    ApplySleepThresholds();
    if (!isKinematic_) body_->activate(true);
}

void Rigidbody::RemoveFromWorld() {
    if (!inWorld_ || !world_) return;
    btVector3 min, max;
    // The bounds are read while the body is still in place, and the neighbours are woken once it
    // is gone, so that whatever rested on it starts to fall.
    body_->getAabb(min, max);
    world_->bullet().world.removeRigidBody(body_.get());
    inWorld_ = false;
    world_->RemoveBody(this);
    world_->WakeAround(ToGlm(min), ToGlm(max));
    // Moves still waiting for a step are dropped, so they do not fire when the body enters again.
    // SetKinematic passes through here as well.
    hasMovePosition_ = hasMoveRotation_ = false;
}

// --- shape -------------------------------------------------------------------------------

void Rigidbody::RebuildShape() {
    if (!body_) return;
    bool wasInWorld = inWorld_;
    if (wasInWorld) {
        // Bullet caches the shape in the broadphase and in contact algorithms.
        btVector3 min, max;
        body_->getAabb(min, max);
        world_->bullet().world.removeRigidBody(body_.get());
        world_->WakeAround(ToGlm(min), ToGlm(max));
    }
    // The old shape is kept alive until the body points at the new one, and is freed by the reset
    // below.
    std::unique_ptr<btCollisionShape> previous = std::move(ownShape_);
    for (Collider* c : colliders_)
        if (!c->shape_) c->MakeShape();
    // There are three cases: no colliders give an empty shape, a single collider centred on the
    // object lends its own shape, and anything else needs a compound to hold the offsets. In the
    // second case ownShape_ stays null.
    if (colliders_.empty()) {
        ownShape_ = std::make_unique<btEmptyShape>();
        body_->setCollisionShape(ownShape_.get());
    } else if (colliders_.size() == 1 && colliders_[0]->center_ == Vector3(0)) {
        colliders_[0]->childIndex_ = -1;
        body_->setCollisionShape(colliders_[0]->shape_.get());
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, int(colliders_.size()));
        // Children are added in list order, so child i is colliders_[i]; ColliderForChild depends
        // on that match.
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            Collider* c = colliders_[i];
            btTransform local(btQuaternion::getIdentity(), ToBt(c->LocalOffset()));
            compound->addChildShape(local, c->shape_.get());
            c->childIndex_ = int(i);
        }
        body_->setCollisionShape(compound.get());
        ownShape_ = std::move(compound);
    }
    previous.reset();
    // Only the first collider applies its material to the body, so the order of the list matters.
    if (!colliders_.empty()) colliders_.front()->ApplyMaterial(*body_);
    // Inertia is computed from the shape, so this has to follow the shape change.
    ApplyMassAndInertia();
    if (wasInWorld) {
        // This goes straight to Bullet instead of through AddToWorld, so the body keeps its place
        // in the world's own list and its synced pose. Bullet's add may overwrite gravity, hence
        // the calls that follow.
        world_->bullet().world.addRigidBody(body_.get(), int(LayerBit(appliedLayer_)),
                                            int(world_->CollisionMask(appliedLayer_)));
        ApplyKinematicFlags();
        ApplyGravity();
        if (!isKinematic_) body_->activate(true);
    }
}

void Rigidbody::ShapeResized() {
    if (!body_) return;
    // The cast gives null when ownShape_ is empty or null, as with a single centred collider, and
    // then there are no child offsets to update.
    if (auto* compound = dynamic_cast<btCompoundShape*>(ownShape_.get())) {
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            btTransform local(btQuaternion::getIdentity(), ToBt(colliders_[i]->LocalOffset()));
            // Passing false puts off the bounds update, which is done once after the loop instead
            // of once per child.
            compound->updateChildTransform(int(i), local, false);
        }
        compound->recalculateLocalAabb();
    }
    ApplyMassAndInertia();
    if (!inWorld_) return;
    auto& bullet = world_->bullet();
    btVector3 oldMin, oldMax;
    body_->getAabb(oldMin, oldMax);
    bullet.world.updateSingleAabb(body_.get());
    // Cached contact points were measured on the old size.
    if (auto* proxy = body_->getBroadphaseHandle())
        bullet.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bullet.dispatcher);
    world_->WakeAround(ToGlm(oldMin), ToGlm(oldMax));
    if (!isKinematic_) body_->activate(true);
}

void Rigidbody::AttachCollider(Collider* collider) {
    collider->body_ = this;
    // A new collider goes to the end, so the one that supplies the material stays first.
    colliders_.push_back(collider);
    if (!collider->shape_) collider->MakeShape();
    RebuildShape();
}

void Rigidbody::DetachCollider(Collider* collider) {
    // Erasing moves later colliders down, and RebuildShape numbers them afresh: of four, removing
    // the first turns child 1 into child 0.
    std::erase(colliders_, collider);
    collider->body_ = nullptr;
    collider->childIndex_ = -1;
    RebuildShape();  // before the collider frees its shape
}

Collider* Rigidbody::ColliderForChild(int childIndex) const {
    if (colliders_.empty()) return nullptr;
    // A body without a compound has no valid child index (-1), so the first collider answers for
    // it.
    if (childIndex >= 0 && std::size_t(childIndex) < colliders_.size())
        return colliders_[childIndex];
    return colliders_.front();
}

// --- body settings -----------------------------------------------------------------------

void Rigidbody::ApplyMassAndInertia() {
    if (!body_) return;
    btVector3 inertia(0, 0, 0);
    if (isKinematic_) {
        // Zero mass means contacts cannot push the body. mass_ keeps its value for a later return
        // to dynamic.
        body_->setMassProps(0, inertia);
    } else {
        if (colliders_.empty()) {
            // An empty shape has no inertia to offer, so a fixed share of the mass is used: mass 2
            // gives 0.2 about each axis.
            inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);
        } else {
            body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        }
        body_->setMassProps(mass_, inertia);
    }
    body_->updateInertiaTensor();
    // setMassProps marks a body of zero mass as static; this call replaces that mark with the
    // kinematic one.
    ApplyKinematicFlags();
}

void Rigidbody::ApplyKinematicFlags() {
    if (!body_) return;
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (isKinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must stay active for its moves to be followed. The forced form is
        // needed because Bullet's plain setter does not replace DISABLE_DEACTIVATION.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags);
        // Only the state set for kinematic bodies is undone, so a mass change does not by itself
        // wake a sleeping dynamic body.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) {
            body_->forceActivationState(ACTIVE_TAG);
            body_->setDeactivationTime(0);
        }
    }
}

void Rigidbody::ApplyGravity() {
    if (!body_) return;
    bool world = useGravity_ && !isKinematic_ && world_;
    int flags = body_->getFlags();
    if (world) {
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(world_->gravity()));
    } else {
        // The flag stops Bullet from handing the body the world's gravity the next time it is
        // added.
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::ApplySleepThresholds() {
    if (!body_ || !world_) return;
    const PhysicsSettings& s = world_->settings();
    // A negative threshold means the world's setting, while 0 counts as a real value. With -1 and
    // the default settings the linear limit is 1.0.
    body_->setSleepingThresholds(sleepLinear_ >= 0 ? sleepLinear_ : s.sleepLinearThreshold,
                                 sleepAngular_ >= 0 ? sleepAngular_ : s.sleepAngularThreshold);
}

void Rigidbody::SetMass(float mass) {
    // Zero and negative masses become 0.0001.
    mass_ = std::max(mass, kMinimumMass);
    ApplyMassAndInertia();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (!body_) return;
    bool wasInWorld = inWorld_;
    // Bullet sorts bodies into static, kinematic and dynamic when they are added.
    if (wasInWorld) RemoveFromWorld();
    if (kinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    ApplyMassAndInertia();
    // Entering again takes the pose from the transform and sorts the body under its new kind.
    if (wasInWorld) AddToWorld();
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    // Outside the world the choice is only stored; AddToWorld applies it on entry.
    if (body_ && inWorld_) {
        ApplyGravity();
        if (!isKinematic_) body_->activate(true);
    }
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
    sleepLinear_ = linear;
    sleepAngular_ = angular;
    ApplySleepThresholds();
}

bool Rigidbody::IsSleeping() const {
    // Bullet puts whole islands to sleep, so a body that is merely ready to sleep still counts as
    // awake here.
    return body_ && inWorld_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!body_ || !inWorld_ || isKinematic_) return;
    // Clearing the velocities keeps the body from resuming its old motion when it wakes.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_ && inWorld_ && !isKinematic_) body_->activate(true);
}

// --- pose and velocity -------------------------------------------------------------------

Vector3 Rigidbody::position() const {
    // While in the world the body's pose counts, so a direct edit of the transform shows up here
    // only after the next PreStep.
    if (body_ && inWorld_) return ToGlm(body_->getWorldTransform().getOrigin());
    return transform() ? transform()->position() : Vector3(0);
}

Quaternion Rigidbody::rotation() const {
    if (body_ && inWorld_) return ToGlm(body_->getWorldTransform().getRotation());
    return transform() ? transform()->rotation() : math::Identity();
}

void Rigidbody::SetPosition(const Vector3& position) {
    Transform* t = transform();
    if (!t) return;
    Quaternion r = rotation();
    t->SetPosition(position);
    if (body_ && inWorld_) {
        Teleport(position, r);
        // Taking the stamp after the transform was written keeps PreStep from seeing this move as
        // another edit.
        poseStamp_ = physics::PoseStamp(t);
    }
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    Transform* t = transform();
    if (!t) return;
    Vector3 p = position();
    t->SetRotation(rotation);
    if (body_ && inWorld_) {
        Teleport(p, rotation);
        poseStamp_ = physics::PoseStamp(t);
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    // The request only waits here for PreStep; a later call before that step replaces it.
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = rotation;
}

void Rigidbody::Teleport(const Vector3& position, const Quaternion& rotation) {
    btVector3 oldMin, oldMax;
    // The old bounds must be read before the pose changes, since the bodies to wake are those that
    // touched the place being left. Velocity is not altered by the move.
    body_->getAabb(oldMin, oldMax);
    body_->setCenterOfMassTransform(ToBt(position, rotation));
    syncedPosition_ = position;
    syncedRotation_ = rotation;
    if (!inWorld_) return;
    world_->bullet().world.updateSingleAabb(body_.get());
    world_->WakeAround(ToGlm(oldMin), ToGlm(oldMax));
    if (!isKinematic_) body_->activate(true);
}

Vector3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // The stored value serves until a body exists; after that velocity() reads Bullet's, and this
    // copy does not follow the simulation.
    velocity_ = velocity;
    if (!body_) return;
    body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
    if (inWorld_ && !isKinematic_) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (!body_) return;
    body_->setAngularVelocity(ToBt(angularVelocity) * body_->getAngularFactor());
    if (inWorld_ && !isKinematic_) body_->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body_ || !inWorld_ || isKinematic_) return;
    btVector3 f = ToBt(force);
    // Force and Acceleration add to what the next step applies and do not wake a sleeping body.
    // Impulse and VelocityChange act at once and wake it first.
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // The step divides by mass again, so mass cancels out: an acceleration of 3 on mass 2
            // becomes a force of 6, and 6 / 2 = 3.
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->activate(true);
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->activate(true);
            // Setting a velocity bypasses the axis factors that Bullet applies to impulses, so
            // frozen axes are masked by hand.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_ || !inWorld_ || isKinematic_) return;
    btVector3 t = ToBt(torque);
    // The world inertia tensor turns an angular acceleration into a torque.
    btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // For a freely turning body with inertia 0.2, an acceleration of 5 becomes a torque of
            // 1, which the step turns back into 5.
            body_->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            body_->activate(true);
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->activate(true);
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
}

// --- the step ----------------------------------------------------------------------------

void Rigidbody::PreStep(float dt) {
    // Must run only for a body in the world, as nothing here is checked for null. Layer and
    // transform edits come first, then requested moves, which start from the updated pose, and
    // drag last.
    auto& bullet = world_->bullet();
    int layer = owner_->layer();
    if (layer != appliedLayer_) {
        appliedLayer_ = layer;
        btBroadphaseProxy* proxy = body_->getBroadphaseHandle();
        proxy->m_collisionFilterGroup = int(LayerBit(layer));
        proxy->m_collisionFilterMask = int(world_->CollisionMask(layer));
        btVector3 min, max;
        body_->getAabb(min, max);
        // Bodies resting on this one may no longer collide with it under the new layer, so they
        // are woken to find out.
        world_->WakeAround(ToGlm(min), ToGlm(max));
        // Existing pairs were filtered by the old layer; the refresh makes Bullet form them again
        // under the new group and mask.
        bullet.world.refreshBroadphaseProxy(body_.get());
        if (!isKinematic_) body_->activate(true);
    }
    Transform* t = owner_->transform();
    std::uint64_t stamp = physics::PoseStamp(t);
    if (stamp != poseStamp_) {
        poseStamp_ = stamp;
        Vector3 scale = t->lossyScale();
        if (scale != syncedScale_) {
            syncedScale_ = scale;
            // Looping over a copy keeps the iteration valid even if colliders_ changes on the way.
            std::vector<Collider*> list = colliders_;
            for (Collider* c : list)
                c->ApplyScale(scale);
        }
        Vector3 position = t->position();
        Quaternion rotation = t->rotation();
        Vector3 delta = position - syncedPosition_;
        // The position limit is a squared distance, so moves up to 0.0001 units are ignored: 0.001
        // gives 1e-6 and teleports. The absolute value is needed because q and -q are the same
        // rotation; the limit on the dot product comes to about 0.16 degrees.
        if (glm::dot(delta, delta) > kTeleportEpsilonSquared ||
            std::fabs(glm::dot(rotation, syncedRotation_)) < 1.0f - 1e-6f)
            Teleport(position, rotation);
    }
    if (hasMovePosition_ || hasMoveRotation_) {
        // Starting from the current pose leaves the half that was not requested unchanged.
        btTransform target = body_->getWorldTransform();
        if (hasMovePosition_) target.setOrigin(ToBt(movePosition_));
        if (hasMoveRotation_) target.setRotation(ToBt(moveRotation_));
        hasMovePosition_ = hasMoveRotation_ = false;
        if (isKinematic_) {
            // Bullet derives the kinematic velocity from the pose change over the step.
            body_->setWorldTransform(target);
            // Tells PostStep to write this pose to the transform. A move of 0.1 units over a 0.02
            // s step gives a velocity of 5 units/s.
            movedThisStep_ = true;
        } else {
            Teleport(ToGlm(target.getOrigin()), ToGlm(target.getRotation()));
        }
    }
    if (!body_->isActive()) {
        preStepVelocity_ = Vector3(0);  // a sleeping body does not move
        return;
    }
    if (!isKinematic_) {
        // Dividing slows the body without ever reversing it: at drag 100 and a step of 0.02 s the
        // speed drops to a third, where multiplying by 1 - drag * dt would flip its sign.
        if (drag_ > 0) body_->setLinearVelocity(body_->getLinearVelocity() / (1 + drag_ * dt));
        if (angularDrag_ > 0)
            body_->setAngularVelocity(body_->getAngularVelocity() / (1 + angularDrag_ * dt));
    }
    // Taken after drag and before Bullet resolves contacts, so it still holds the approach speed
    // that a bounce would change.
    preStepVelocity_ = ToGlm(body_->getLinearVelocity());
}

void Rigidbody::PostStep() {
    // A kinematic body moves only on request, so its transform is written only after a
    // MovePosition or MoveRotation.
    if (isKinematic_) {
        if (!movedThisStep_) return;
        movedThisStep_ = false;
    } else if (!body_->isActive()) {
        // Skipping sleeping bodies leaves their transforms and change stamps untouched.
        return;
    }
    const btTransform& pose = body_->getWorldTransform();
    Vector3 position = ToGlm(pose.getOrigin());
    Quaternion rotation = ToGlm(pose.getRotation());
    Transform* t = transform();
    t->SetPositionAndRotation(position, rotation);
    // Writing the transform changes its stamp, so the stamp is read afterwards; otherwise the next
    // PreStep would take this write for an edit by game code.
    poseStamp_ = physics::PoseStamp(t);
    syncedPosition_ = position;
    syncedRotation_ = rotation;
}

}  // namespace engine
