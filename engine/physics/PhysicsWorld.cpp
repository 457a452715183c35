/*
 * Owns the Bullet world, the registry of bodies and standalone colliders, the layer matrix and the
 * fixed step. A step removes doomed objects, syncs standalone colliders, prepares the bodies,
 * simulates once, lets the bodies finish, then collects and dispatches events. The registry holds
 * plain pointers, and bodies and standalone colliders store their own list index so that removal
 * needs no search. Triggers are listed a second time for the entry search.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::ToBt;
using physics::ToGlm;

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings), bullet_(std::make_unique<physics::BulletWorld>()) {
    matrix_.fill(kAllLayers);
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    bullet_->world.setGravity(ToBt(settings_.gravity));
    SetSolverIterations(settings_.solverIterations);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world (a test's scene): cut them loose first.
    for (Rigidbody* body : bodies_) {
        // Bullet holds plain pointers to these objects, so they are taken out of it before either
        // side is freed.
        bullet_->world.removeRigidBody(body->body_.get());
        body->inWorld_ = false;
        body->world_ = nullptr;
        for (Collider* c : body->colliders_)
            c->world_ = nullptr;
    }
    for (Collider* c : standalone_) {
        bullet_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->world_ = nullptr;
    }
    bodies_.clear();
    standalone_.clear();
    triggers_.clear();
}

// --- settings ------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    settings_.gravity = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    // Bullet only touches awake bodies, and ignores the own-gravity switch: set every body.
    for (Rigidbody* body : bodies_) {
        body->ApplyGravity();
        // A sleeping body would otherwise stay put under the new gravity until something woke it.
        if (!body->isKinematic_) body->body_->activate(true);
    }
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    settings_.solverIterations = std::max(1, iterations);
    bullet_->world.getSolverInfo().m_numIterations = settings_.solverIterations;
}

void PhysicsWorld::SetSleepThresholds(float linear, float angular) {
    settings_.sleepLinearThreshold = linear;
    settings_.sleepAngularThreshold = angular;
    for (Rigidbody* body : bodies_)
        body->ApplySleepThresholds();
}

void PhysicsWorld::SetSleepTime(float seconds) {
    // Takes effect at the next FixedStep, which copies it into Bullet's global; a negative time
    // becomes 0.
    settings_.sleepTime = std::max(0.0f, seconds);
}

std::size_t PhysicsWorld::sleepingBodyCount() const {
    return std::size_t(std::count_if(bodies_.begin(), bodies_.end(),
                                     [](const Rigidbody* b) { return b->IsSleeping(); }));
}

// --- layers --------------------------------------------------------------------------------

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (matrix_[a] & LayerBit(b)) != 0;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    // Setting the present value again stops here, because a real change makes every registered
    // object refresh its filter at the next step.
    if (GetLayerCollision(a, b) == collide) return;
    if (collide) {
        // Both rows change together, so the matrix stays symmetric and the order of the two layers
        // does not matter to a lookup.
        matrix_[a] |= LayerBit(b);
        matrix_[b] |= LayerBit(a);
    } else {
        matrix_[a] &= ~LayerBit(b);
        matrix_[b] &= ~LayerBit(a);
    }
    RefreshAllFilters();
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    return (layer >= 0 && layer < kLayerCount) ? matrix_[layer] : 0;
}

void PhysicsWorld::RefreshAllFilters() {
    // Applied at the next step with the layer check: forget the applied layers.
    for (Rigidbody* body : bodies_)
        body->appliedLayer_ = -1;
    for (Collider* c : standalone_)
        c->appliedLayer_ = -1;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    layerNames_[layer] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Layers without a name hold an empty string, which an empty query would match. When two
    // layers share a name, the lower one is found.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[i] == name) return i;
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
    return (layer >= 0 && layer < kLayerCount) ? layerNames_[layer] : std::string();
}

LayerMask PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    // An unknown name gives -1, whose bit is 0, so it adds nothing. "Default" and "Water" give 1 |
    // 16 = 17.
    for (auto name : names)
        mask |= LayerBit(NameToLayer(name));
    return mask;
}

// --- registry ------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody* body) {
    body->listIndex_ = bodies_.size();
    bodies_.push_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    std::size_t i = body->listIndex_;
    // If the stored index does not lead back to this body, it is not listed, so a second removal
    // does nothing.
    if (i >= bodies_.size() || bodies_[i] != body) return;
    // The last entry fills the gap, so [A, B, C] without A becomes [C, B]. The moved entry needs
    // its new index, and list order is not kept.
    bodies_[i] = bodies_.back();
    bodies_[i]->listIndex_ = i;
    bodies_.pop_back();
}

void PhysicsWorld::AddStandalone(Collider* collider) {
    int layer = collider->gameObject()->layer();
    // A trigger makes no broadphase pairs: its entries are found by CollectTriggers.
    int group = collider->isTrigger_ ? 0 : int(LayerBit(layer));
    int mask = collider->isTrigger_ ? 0 : int(CollisionMask(layer));
    bullet_->world.addCollisionObject(collider->object_.get(), group, mask);
    // Asleep, so a sleeping ball against a wall makes no narrowphase work; an awake ball still
    // meets it, and moving it wakes what rests on it (SyncStandalone).
    collider->object_->forceActivationState(ISLAND_SLEEPING);
    collider->listIndex_ = standalone_.size();
    standalone_.push_back(collider);
    if (collider->isTrigger_) triggers_.push_back(collider);
    btVector3 min, max;
    collider->object_->getCollisionShape()->getAabb(collider->object_->getWorldTransform(), min,
                                                    max);
    // A new wall may overlap sleeping bodies, which would not react to it until woken. A trigger
    // pushes nothing, so it wakes nobody.
    if (!collider->isTrigger_) WakeAround(ToGlm(min), ToGlm(max));
}

void PhysicsWorld::RemoveStandalone(Collider* collider) {
    // The bounds are read while the object is still registered, and used after its removal to wake
    // what rested on it; those bodies would otherwise hang in the air asleep.
    btVector3 min, max;
    collider->object_->getCollisionShape()->getAabb(collider->object_->getWorldTransform(), min,
                                                    max);
    bullet_->world.removeCollisionObject(collider->object_.get());
    std::size_t i = collider->listIndex_;
    if (i < standalone_.size() && standalone_[i] == collider) {
        standalone_[i] = standalone_.back();
        standalone_[i]->listIndex_ = i;
        standalone_.pop_back();
    }
    if (collider->isTrigger_) std::erase(triggers_, collider);
    if (!collider->isTrigger_) WakeAround(ToGlm(min), ToGlm(max));
}

namespace {
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Standalone colliders are kept asleep, and static or kinematic bodies are not moved by
        // the solver, so only dynamic bodies are woken.
        if (object->getUserIndex() == physics::kBodyTag && !object->isStaticOrKinematicObject())
            object->activate(true);
        return true;
    }
};
}  // namespace

void PhysicsWorld::WakeAround(const Vector3& min, const Vector3& max) {
    // A small margin so resting neighbours that only touch are found too.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    WakeCallback wake;
    bullet_->broadphase.aabbTest(ToBt(min) - margin, ToBt(max) + margin, wake);
}

// Bullet searches the whole pair list for each object it removes. Taking out all the leaving pairs
// in one pass first leaves those searches a short list: 500 bodies against 2000 pairs could
// otherwise mean a million visits.
void PhysicsWorld::DropPairsOf(const std::vector<Rigidbody*>& leaving) {
    std::unordered_set<const btBroadphaseProxy*> proxies;
    for (const Rigidbody* body : leaving)
        if (body->inWorld_ && body->body_->getBroadphaseHandle())
            proxies.insert(body->body_->getBroadphaseHandle());
    btOverlappingPairCache* cache = bullet_->broadphase.getOverlappingPairCache();
    const btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    // Copied out first, because each removal reorders the array being scanned.
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> dropped;
    for (int i = 0; i < pairs.size(); ++i)
        if (proxies.count(pairs[i].m_pProxy0) || proxies.count(pairs[i].m_pProxy1))
            dropped.emplace_back(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
    for (const auto& [a, b] : dropped)
        cache->removeOverlappingPair(a, b, &bullet_->dispatcher);
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    auto started = std::chrono::steady_clock::now();
    // Adds the elapsed time when the function is left by whatever route, so the time spent in
    // event hooks is counted too.
    struct AddWallTime {
        std::chrono::steady_clock::time_point since;
        double& total;
        ~AddWallTime() {
            total +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
        }
    } addWallTime{started, stepWallSeconds_};
    gDeactivationTime = settings_.sleepTime;  // Bullet keeps this one setting global
    // Objects marked for destruction leave the world now, not at the end of the frame: a level
    // rebuilt before this step would otherwise meet the old level's balls in the same places.
    std::vector<Rigidbody*> doomedBodies;
    // Gathered first and removed afterwards, since RemoveBody reorders the list being walked.
    for (Rigidbody* body : bodies_)
        if (body->gameObject() && body->gameObject()->isBeingDestroyed())
            doomedBodies.push_back(body);
    if (doomedBodies.size() >= kManyLeaving) DropPairsOf(doomedBodies);
    for (Rigidbody* body : doomedBodies)
        body->RemoveFromWorld();
    std::vector<Collider*> doomedColliders;
    for (Collider* c : standalone_)
        if (c->gameObject() && c->gameObject()->isBeingDestroyed()) doomedColliders.push_back(c);
    for (Collider* c : doomedColliders)
        c->Unregister();
    // Game code may have moved static colliders and triggers.
    std::vector<Collider*> statics = standalone_;
    // The walk uses a copy so that it stays valid if syncing changes the registry; a collider that
    // has lost its object meanwhile is skipped.
    for (Collider* c : statics)
        if (c->object_) c->SyncStandalone();
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->PreStep(dt);
    // Zero substeps tells Bullet to advance by exactly dt in one go, with no leftover time carried
    // over to the next call.
    bullet_->world.stepSimulation(dt, 0, dt);
    ++stepCount_;
    for (Rigidbody* body : bodies_) {
        body->PostStep();
        // Counts body-steps, not bodies: 6 awake dynamic bodies over 10 steps add 60.
        if (!body->isKinematic_ && body->body_->isActive()) ++awakeBodySteps_;
    }
    // Triggers carried by moving bodies follow them before they look for entries.
    std::vector<Collider*> triggers = triggers_;
    for (Collider* c : triggers)
        if (c->object_) c->SyncStandalone();
    // Hooks run last because they may create, move or destroy objects, which must not happen while
    // the two collectors walk Bullet's manifolds and the trigger list. Contacts are queued before
    // trigger entries and are heard in that order.
    CollectContacts();
    CollectTriggers();
    DispatchEvents();
}

}  // namespace engine
