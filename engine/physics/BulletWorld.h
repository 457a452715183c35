#pragma once
// The Bullet objects behind a PhysicsWorld. Only physics sources include this.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::physics {

// Tags in btCollisionObject::getUserIndex(): what the user pointer is.
constexpr int kBodyTag = 1;      // user pointer: Rigidbody*
constexpr int kColliderTag = 2;  // user pointer: Collider* (static collider or trigger)

// Pairs are made only where the layers collide (group/mask bits from the matrix) and at
// least one side is a dynamic body.
struct LayerPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    LayerPairFilter filter;
    // A ball against a wall or a box in closed form: about a fifth off a playing step next to
    // the general convex test Bullet uses for the pair by default.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;

    BulletWorld() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                               &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                               &boxSphere);
    }
};

}  // namespace engine::physics
