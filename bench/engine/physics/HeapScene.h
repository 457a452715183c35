#pragma once
// A heap of balls in a vertical slot 12 wide and 2 deep, built twice: through the engine's
// physics layer and straight on Bullet, with the same settings and the same start.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace bench {

struct HeapSettings {
    std::string name = "Bullet defaults";
    int iterations = 10;
    float sleepLinear = 0.8f;
    float sleepAngular = 1.0f;
    float sleepTime = 2.0f;
    float friction = 0.5f;
    float rollingFriction = 0.0f;
    float gravityScale = 1.0f;  // the ball code's own extra gravity makes 3
    float restitution = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
};

// Ball start positions: rows of 12 × 2 a little apart, slightly jittered, from y = 0.5 up.
std::vector<btVector3> HeapStart(int count);

struct HeapStats {
    double meanKinetic = 0;  // per ball
    double maxSpeed = 0;
    int sleeping = 0;
    int escaped = 0;  // outside the slot
};

class EngineHeap {
public:
    EngineHeap(int count, const HeapSettings& settings);
    ~EngineHeap();
    void Step();
    HeapStats Stats() const;
    engine::PhysicsWorld& world() { return *world_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::PhysicsWorld* world_ = nullptr;
};

class RawHeap {
public:
    RawHeap(int count, const HeapSettings& settings);
    ~RawHeap();
    void Step();
    HeapStats Stats() const;
    btDiscreteDynamicsWorld& world() { return *world_; }

private:
    HeapSettings settings_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btSphereShape ball_{0.5f};
    std::vector<std::unique_ptr<btBoxShape>> wallShapes_;
    std::vector<std::unique_ptr<btCollisionObject>> walls_;
    std::vector<std::unique_ptr<btRigidBody>> balls_;
};

}  // namespace bench
