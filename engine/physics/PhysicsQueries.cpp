#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

using physics::ShapeView;
using physics::ToBt;
using physics::ToGlm;

namespace {

struct GatherCallback : btBroadphaseAabbCallback {
    std::vector<const void*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(proxy->m_clientObject);
        return true;
    }
};

bool InMask(const Collider& c, LayerMask mask) {
    return (mask & LayerBit(c.gameObject()->layer())) != 0;
}

}  // namespace

void PhysicsWorld::GatherCandidates(const Vector3& min, const Vector3& max) const {
    scratchObjects_.clear();
    GatherCallback gather;
    gather.out = &scratchObjects_;
    bullet_->broadphase.aabbTest(ToBt(min), ToBt(max), gather);
}

std::size_t PhysicsWorld::OverlapShape(const ShapeView& query, LayerMask mask,
                                       std::vector<Collider*>& out) const {
    out.clear();
    scratchFound_.clear();
    btVector3 min, max;
    physics::ShapeBounds(query, min, max);
    GatherCandidates(ToGlm(min), ToGlm(max));
    auto test = [&](Collider* c) {
        if (!c->shape_ || !InMask(*c, mask)) return;
        ShapeView view = ShapeView::Of(*c);
        if (!physics::ShapesOverlap(query, view, bullet_->world)) return;
        float d2 = (view.pose.getOrigin() - query.pose.getOrigin()).length2();
        scratchFound_.push_back({d2, c->id_, c});
    };
    for (const void* client : scratchObjects_) {
        auto* object = static_cast<const btCollisionObject*>(client);
        if (object->getUserIndex() == physics::kBodyTag) {
            auto* body = static_cast<Rigidbody*>(object->getUserPointer());
            for (Collider* c : body->colliders_)
                test(c);
        } else if (object->getUserIndex() == physics::kColliderTag) {
            auto* c = static_cast<Collider*>(object->getUserPointer());
            if (!c->isTrigger_) test(c);
        }
    }
    std::sort(scratchFound_.begin(), scratchFound_.end(), [](const Found& a, const Found& b) {
        return a.distanceSquared != b.distanceSquared ? a.distanceSquared < b.distanceSquared
                                                      : a.id < b.id;
    });
    for (const Found& f : scratchFound_)
        out.push_back(f.collider);
    return out.size();
}

std::size_t PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, LayerMask mask,
                                        std::vector<Collider*>& out) const {
    if (!(radius >= 0)) {
        out.clear();
        return 0;
    }
    return OverlapShape(ShapeView::Sphere(ToBt(centre), radius), mask, out);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius,
                                                   LayerMask mask) const {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, mask, out);
    return out;
}

std::size_t PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                     LayerMask mask, std::vector<Collider*>& out) const {
    return OverlapShape(ShapeView::AxisBox(ToBt(centre), ToBt(glm::abs(halfExtents))), mask, out);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                                LayerMask mask) const {
    std::vector<Collider*> out;
    OverlapBox(centre, halfExtents, mask, out);
    return out;
}

namespace {

// Closest hit among solid colliders whose layer is in the mask; triggers are never hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask mask)
        : ClosestRayResultCallback(from, to), mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == physics::kBodyTag) {
            auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            return !body->colliders().empty() &&
                   (mask & LayerBit(body->gameObject()->layer())) != 0;
        }
        if (object->getUserIndex() == physics::kColliderTag) {
            auto* c = static_cast<const Collider*>(object->getUserPointer());
            return !c->isTrigger() && (mask & LayerBit(c->gameObject()->layer())) != 0;
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }

    LayerMask mask;
    int childIndex = -1;
};

constexpr float kLongestRay = 1e6f;  // "no limit": Bullet needs an end point

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask) const {
    float length2 = glm::dot(direction, direction);
    if (!(length2 > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
    float distance = std::min(maxDistance, kLongestRay);
    Vector3 dir = direction / std::sqrt(length2);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    RayCallback callback(from, to, mask);
    bullet_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    const btCollisionObject* object = callback.m_collisionObject;
    Collider* collider = nullptr;
    if (object->getUserIndex() == physics::kBodyTag) {
        auto* body = static_cast<Rigidbody*>(object->getUserPointer());
        bool compound = body->colliders_.size() > 1 || body->colliders_.front()->childIndex_ >= 0;
        collider = body->ColliderForChild(compound ? callback.childIndex : -1);
    } else {
        collider = static_cast<Collider*>(object->getUserPointer());
    }
    RaycastHit hit;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * distance;
    hit.collider = collider;
    return hit;
}

}  // namespace engine
