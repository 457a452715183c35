/*
 * Answers overlap and ray queries against the physics world in two stages. The broadphase first
 * gathers objects whose bounding boxes qualify into scratchObjects_, then each collider behind
 * them is tested exactly through its ShapeView. The user index of an object tells whether it
 * stands for a body, whose colliders are visited one by one, or for a single collider, which is
 * skipped if it is a trigger. Overlap results are sorted by distance, while a ray keeps only its
 * nearest hit. Queries share the world's scratch lists, so one must finish with them before the
 * next begins.
 */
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

// Collects the client pointers, which are the btCollisionObjects behind the proxies; callers cast
// them back.
struct GatherCallback : btBroadphaseAabbCallback {
    std::vector<const void*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(proxy->m_clientObject);
        return true;
    }
};

// Tests the object's current layer, not the one last given to Bullet.
bool InMask(const Collider& c, LayerMask mask) {
    return (mask & LayerBit(c.gameObject()->layer())) != 0;
}

}  // namespace

// The result stays in scratchObjects_ until the next gather or ray clears it. It is only a coarse
// choice by bounding boxes, so every candidate still needs an exact test.
void PhysicsWorld::GatherCandidates(const Vector3& min, const Vector3& max) const {
    scratchObjects_.clear();
    GatherCallback gather;
    gather.out = &scratchObjects_;
    bullet_->broadphase.aabbTest(ToBt(min), ToBt(max), gather);
}

// Replaces the contents of `out` with the colliders found, nearest first. Passing the same vector
// again reuses its memory.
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
        // Measured between the centres of the two shapes, not their surfaces, and left squared
        // because only the order matters: centres 3 and 2 units away give 9 and 4, so the second
        // comes first.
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
        // The id breaks ties, so equal distances come out in registration order and not in the
        // order the broadphase happened to visit them.
        return a.distanceSquared != b.distanceSquared ? a.distanceSquared < b.distanceSquared
                                                      : a.id < b.id;
    });
    for (const Found& f : scratchFound_)
        out.push_back(f.collider);
    return out.size();
}

std::size_t PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, LayerMask mask,
                                        std::vector<Collider*>& out) const {
    // Written as a negation so that NaN is rejected along with negative radii. A radius of zero is
    // allowed and tests a point.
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
    // The sign of a half extent is ignored: (-1, 2, 3) asks for the same box as (1, 2, 3).
    return OverlapShape(ShapeView::AxisBox(ToBt(centre), ToBt(glm::abs(halfExtents))), mask, out);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                                LayerMask mask) const {
    std::vector<Collider*> out;
    OverlapBox(centre, halfExtents, mask, out);
    return out;
}

namespace {

// Gathers every broadphase proxy whose box the ray crosses.
struct RayGather : btBroadphaseRayCallback {
    // Fills the three fields that Bullet's broadphase ray test reads from the callback. The two
    // end points must differ, or there is no direction to normalise.
    RayGather(const btVector3& from, const btVector3& to, std::vector<const void*>* gathered)
        : out(gathered) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse in place of a division by
            // zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // A unit direction times the whole span is the ray's length: from the origin to (0, 0, 5)
        // gives 5.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(proxy->m_clientObject);
        return true;
    }
    std::vector<const void*>* out;
};

// Ray against one shape: the entry distance along the unit direction, or false. A ray that
// starts inside the shape does not hit it.
bool RayShape(const ShapeView& view, const btVector3& from, const btVector3& dir, btScalar length,
              btScalar& t, btVector3& normal, btCollisionWorld& world) {
    // Solves t² + 2bt + c = 0 for the nearer root. From (0, 0, -5) along +z at a unit sphere on
    // the origin, b is -5, c is 24 and disc is 1, so t is 4 and the normal is (0, 0, -1).
    if (view.kind == ShapeView::Kind::Sphere) {
        btVector3 oc = from - view.pose.getOrigin();
        btScalar b = oc.dot(dir);
        btScalar c = oc.length2() - view.radius * view.radius;
        // The start lies inside the sphere or on its surface, which does not count as a hit.
        if (c <= 0) return false;
        btScalar disc = b * b - c;
        if (disc < 0) return false;
        t = -b - btSqrt(disc);
        // A negative t means the sphere lies behind the start.
        if (t < 0 || t > length) return false;
        normal = (from + dir * t - view.pose.getOrigin()) / view.radius;
        return true;
    }
    if (view.kind == ShapeView::Kind::Box) {
        // Moves the ray into the box's frame, where the faces line up with the axes. The transpose
        // undoes the rotation, and distances along the ray stay the same.
        const btMatrix3x3& basis = view.pose.getBasis();
        btVector3 o = view.pose.invXform(from);
        btVector3 d = basis.transpose() * dir;
        btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar h = view.halfExtents[i];
            // The ray runs parallel to this pair of faces: it either stays between them all the
            // way, so the axis sets no limit, or it never gets there.
            if (btFabs(d[i]) < btScalar(1e-12)) {
                if (o[i] < -h || o[i] > h) return false;
                continue;
            }
            // Distances to the two faces of this axis. With h = 1, o = 5 and d = -1 they are 6 and
            // 4; the swap makes 4 the entry, and faceSign 1 marks the positive face as the one hit
            // first.
            btScalar t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
            btScalar faceSign = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                faceSign = 1;
            }
            // The box is entered only once the ray is between all pairs of faces, so the latest
            // entry counts and its axis gives the normal.
            if (t1 > enter) {
                enter = t1;
                axis = i;
                sign = faceSign;
            }
            leave = std::min(leave, t2);
            // The ray leaves one pair of faces before it enters another, so it misses the box.
            if (enter > leave) return false;
        }
        // A negative entry means that the start is inside the box or that the box is behind it.
        if (axis < 0 || enter < 0 || enter > length) return false;
        t = enter;
        btVector3 local(0, 0, 0);
        local[axis] = sign;
        normal = basis * local;
        return true;
    }
    if (!view.shape) return false;
    // Meshes: Bullet's own ray test against this one shape.
    btVector3 to = from + dir * length;
    btCollisionWorld::ClosestRayResultCallback closest(from, to);
    // A temporary object that only borrows the shape, since rayTestSingle wants an object to
    // report; it never joins the world.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(view.shape));
    probe.setWorldTransform(view.pose);
    btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(rayFrom, rayTo, &probe, view.shape, view.pose, closest);
    (void)world;
    if (!closest.hasHit()) return false;
    // Bullet gives the hit as a fraction of the ray, so 0.25 on a ray of length 8 is a distance of
    // 2.
    t = closest.m_closestHitFraction * length;
    normal = closest.m_hitNormalWorld.normalized();
    return true;
}

constexpr float kLongestRay = 1e6f;  // "no limit": the broadphase needs an end point

}  // namespace

// Returns the nearest hit, or nothing. The direction need not be a unit vector; its length does
// not affect the reach.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask) const {
    float length2 = glm::dot(direction, direction);
    // Both tests are negated so that NaN fails them too. A direction too short to normalise gives
    // no hit.
    if (!(length2 > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
    // Also turns an infinite distance into a finite one, so that the end point below can be
    // computed.
    float length = std::min(maxDistance, kLongestRay);
    btVector3 dir = ToBt(direction / std::sqrt(length2));
    btVector3 from = ToBt(origin), to = from + dir * length;
    scratchObjects_.clear();
    RayGather gather(from, to, &scratchObjects_);
    bullet_->broadphase.rayTest(from, to, gather);
    Collider* best = nullptr;
    btScalar bestT = BT_LARGE_FLOAT;
    btVector3 bestNormal(0, 0, 0);
    auto test = [&](Collider* c) {
        if (!c->shape_ || !InMask(*c, mask)) return;
        btScalar t;
        btVector3 normal;
        if (!RayShape(ShapeView::Of(*c), from, dir, length, t, normal, bullet_->world)) return;
        // Candidates come in no useful order, so each one is compared with the best so far. At
        // exactly equal distances the lower id wins, which keeps the answer repeatable.
        if (t < bestT || (t == bestT && best && c->id_ < best->id_)) {
            best = c;
            bestT = t;
            bestNormal = normal;
        }
    };
    for (const void* client : scratchObjects_) {
        auto* object = static_cast<const btCollisionObject*>(client);
        if (object->getUserIndex() == physics::kBodyTag) {
            for (Collider* c : static_cast<Rigidbody*>(object->getUserPointer())->colliders_)
                test(c);
        } else if (object->getUserIndex() == physics::kColliderTag) {
            auto* c = static_cast<Collider*>(object->getUserPointer());
            if (!c->isTrigger_) test(c);
        }
    }
    if (!best) return std::nullopt;
    RaycastHit hit;
    // The direction has unit length, so bestT is both the distance in world units and the step to
    // the hit point.
    hit.point = ToGlm(from + dir * bestT);
    hit.normal = ToGlm(bestNormal);
    hit.distance = bestT;
    hit.collider = best;
    return hit;
}

}  // namespace engine
