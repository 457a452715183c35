/*
 * Builds the same heap of balls in a narrow slot twice, once through the engine's physics layer
 * and once directly on Bullet, so that the two can be compared. Walls and start positions come
 * from shared helpers, and each constructor applies the same settings in its own way. After that,
 * Step advances a heap by one fixed step, and Stats sums up speed, sleep and escapes with the same
 * formulas on both sides.
 */
#include "HeapScene.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace bench {

namespace {

// HeapBench turns step counts into seconds with its own 0.02, so the two have to agree.
constexpr float kDt = 0.02f;
constexpr float kHalfWidth = 6.0f;  // inner slot x in [-6, 6], z in [-1, 1]
constexpr float kHalfDepth = 1.0f;
// Well above the tallest start: 2400 balls make 100 layers, the top one near y 100.5.
constexpr float kWallHeight = 240.0f;

struct Wall {
    btVector3 centre, halfExtents;
};

// Each box is 1 thick and lies outside the slot: the right wall is centred at 6.5 with half extent
// 0.5, so its inner face is at exactly 6.
std::vector<Wall> SlotWalls() {
    float h = kWallHeight / 2;
    return {
        {{0, -0.5f, 0}, {kHalfWidth + 1, 0.5f, kHalfDepth + 1}},  // floor, top at 0
        {{-kHalfWidth - 0.5f, h, 0}, {0.5f, h, kHalfDepth + 1}},  // left
        {{kHalfWidth + 0.5f, h, 0}, {0.5f, h, kHalfDepth + 1}},   // right
        {{0, h, kHalfDepth + 0.5f}, {kHalfWidth + 1, h, 0.5f}},   // back wall
        {{0, h, -kHalfDepth - 0.5f}, {kHalfWidth + 1, h, 0.5f}},  // front glass
    };
}

// Tests the ball's centre, so a ball pressed slightly into a wall does not count. There is no
// upper limit on height.
bool Escaped(const btVector3& p) {
    return std::fabs(p.x()) > kHalfWidth || std::fabs(p.z()) > kHalfDepth || p.y() < 0;
}

// Small deterministic jitter.
float Jitter(unsigned& state) {
    // Advances the caller's state; the result lies between -0.02 and 0.02.
    state = state * 1664525u + 1013904223u;
    return (float((state >> 8) & 0xffff) / 65535.0f - 0.5f) * 0.04f;
}

}  // namespace

// Stacks layers of 24 balls, 12 columns by 2 rows. Ball 30 is in layer 1, column 6, row 0: before
// jitter x = -5.5 + 5.97 + 0.02 = 0.49, y = 1.53, z = -0.5. The fixed seed gives both heaps the
// same start.
std::vector<btVector3> HeapStart(int count) {
    std::vector<btVector3> out;
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        int layer = i / 24, inLayer = i % 24;
        int column = inLayer % 12, row = inLayer / 12;
        // A spacing just under the diameter leaves room for the shift of odd layers and the
        // jitter: the last column reaches at most 5.485, and a ball of radius 0.5 touches the wall
        // at 5.5.
        float x = -kHalfWidth + 0.5f + column * 0.995f + (layer % 2) * 0.02f + Jitter(state);
        float z = row == 0 ? -0.5f : 0.5f;
        float y = 0.52f + layer * 1.01f + Jitter(state);
        out.emplace_back(x, y, z + Jitter(state));
    }
    return out;
}

// --- through the engine ------------------------------------------------------------------

EngineHeap::EngineHeap(int count, const HeapSettings& s) {
    using namespace engine;
    engine_ = std::make_unique<Engine>(std::make_unique<ManualClock>(kDt));
    PhysicsSettings settings;
    settings.solverIterations = s.iterations;
    settings.sleepLinearThreshold = s.sleepLinear;
    settings.sleepAngularThreshold = s.sleepAngular;
    settings.sleepTime = s.sleepTime;
    settings.gravity = {0, -9.81f * s.gravityScale, 0};
    world_ = engine_->AddService(std::make_unique<PhysicsWorld>(settings));
    // The scene's builder does nothing; the constructor fills the scene itself once BuildSceneNow
    // has made it active.
    engine_->scenes().Register(0, "Heap", [](Scene&) {});
    engine_->BuildSceneNow(0);
    Scene& scene = *engine_->scenes().activeScene();
    PhysicMaterial material{s.friction, s.rollingFriction, 0, s.restitution};
    for (const Wall& w : SlotWalls()) {
        GameObject* go = scene.CreateGameObject("Wall");
        go->transform()->SetPosition({w.centre.x(), w.centre.y(), w.centre.z()});
        // The walls are stored as half extents, as Bullet wants them, so they are doubled into the
        // full size used here.
        auto* box = go->AddComponent<BoxCollider>(
            Vector3(w.halfExtents.x(), w.halfExtents.y(), w.halfExtents.z()) * 2.0f);
        box->SetMaterial(material);
    }
    GameObject* heap = scene.CreateGameObject("Heap");
    for (const btVector3& p : HeapStart(count)) {
        GameObject* go = heap->CreateChild("Ball");
        go->SetLayer(11);
        go->transform()->SetPosition({p.x(), p.y(), p.z()});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetDrag(s.drag);
        rb->SetAngularDrag(s.angularDrag);
        go->AddComponent<SphereCollider>(0.5f)->SetMaterial(material);
    }
}

EngineHeap::~EngineHeap() = default;

void EngineHeap::Step() {
    // Steps the physics world directly, without running an engine frame, so timings cover just the
    // physics layer.
    world_->FixedStep(kDt);
}

HeapStats EngineHeap::Stats() const {
    HeapStats stats;
    for (engine::Rigidbody* rb : world_->bodies()) {
        engine::Vector3 v = rb->velocity();
        // The balls have mass 1, so half the squared speed is the kinetic energy. Spin is left
        // out, here and in RawHeap.
        double v2 = glm::dot(v, v);
        stats.meanKinetic += 0.5 * v2;
        stats.maxSpeed = std::max(stats.maxSpeed, std::sqrt(v2));
        stats.sleeping += rb->IsSleeping() ? 1 : 0;
        engine::Vector3 p = rb->position();
        stats.escaped += Escaped(btVector3(p.x, p.y, p.z)) ? 1 : 0;
    }
    // An empty heap keeps a mean of 0 instead of dividing by zero.
    if (!world_->bodies().empty()) stats.meanKinetic /= double(world_->bodies().size());
    return stats;
}

// --- straight on Bullet ------------------------------------------------------------------

RawHeap::RawHeap(int count, const HeapSettings& s) : settings_(s) {
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_,
                                                       &configuration_);
    world_->setGravity(btVector3(0, -9.81f * s.gravityScale, 0));
    world_->getSolverInfo().m_numIterations = s.iterations;
    for (const Wall& w : SlotWalls()) {
        auto shape = std::make_unique<btBoxShape>(w.halfExtents);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), w.centre));
        object->setFriction(s.friction);
        object->setRollingFriction(s.rollingFriction);
        object->setRestitution(s.restitution);
        // Walls collide with everything except other static objects.
        world_->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Moving the pointers into the lists keeps the objects at the same addresses, which the
        // world and each wall object still refer to.
        wallShapes_.push_back(std::move(shape));
        walls_.push_back(std::move(object));
    }
    btVector3 inertia;
    // Computed once, since the balls share one shape and one mass.
    ball_.calculateLocalInertia(1.0f, inertia);
    for (const btVector3& p : HeapStart(count)) {
        // With no motion state, a body's place is read from its world transform, as Stats does.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ball_, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), p);
        info.m_friction = s.friction;
        info.m_rollingFriction = s.rollingFriction;
        info.m_restitution = s.restitution;
        info.m_linearSleepingThreshold = s.sleepLinear;
        info.m_angularSleepingThreshold = s.sleepAngular;
        auto body = std::make_unique<btRigidBody>(info);
        world_->addRigidBody(body.get());
        balls_.push_back(std::move(body));
    }
}

// The world holds plain pointers to these objects and does not own them, so they are taken out
// before the lists free them.
RawHeap::~RawHeap() {
    for (auto& b : balls_)
        world_->removeRigidBody(b.get());
    for (auto& w : walls_)
        world_->removeCollisionObject(w.get());
}

void RawHeap::Step() {
    // A global in Bullet, shared by all worlds in the process, so it is set again before each
    // step.
    gDeactivationTime = settings_.sleepTime;
    if (settings_.drag > 0 || settings_.angularDrag > 0) {
        for (auto& b : balls_) {
            if (!b->isActive()) continue;
            // Dividing slows a ball without ever reversing it, however large the drag: with drag
            // 1, a speed of 10 becomes 10 / 1.02, about 9.80.
            b->setLinearVelocity(b->getLinearVelocity() / (1 + settings_.drag * kDt));
            b->setAngularVelocity(b->getAngularVelocity() / (1 + settings_.angularDrag * kDt));
        }
    }
    // Zero substeps makes Bullet take exactly one step of the given length, with no leftover time
    // carried to the next call.
    world_->stepSimulation(kDt, 0, kDt);
}

HeapStats RawHeap::Stats() const {
    HeapStats stats;
    for (const auto& b : balls_) {
        double v2 = b->getLinearVelocity().length2();
        stats.meanKinetic += 0.5 * v2;
        stats.maxSpeed = std::max(stats.maxSpeed, std::sqrt(v2));
        // A body that merely wants to sleep still counts as awake.
        stats.sleeping += b->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
        stats.escaped += Escaped(b->getWorldTransform().getOrigin()) ? 1 : 0;
    }
    if (!balls_.empty()) stats.meanKinetic /= double(balls_.size());
    return stats;
}

}  // namespace bench
