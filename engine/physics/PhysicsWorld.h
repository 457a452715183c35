#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
namespace physics {
struct BulletWorld;
struct ShapeView;
}  // namespace physics

// Tuning of the world. The defaults let a heap of up to ~600 balls (radius 0.5) in a slot two
// balls deep come to rest and sleep within about 1.5 s, together with a ball and wall
// material of friction 0.8 and rolling friction 0.1 (bench/engine/physics measures this:
// 25 iterations rest as soon as 30 and cost less, 20 or fewer keep the heap moving past 2 s;
// without rolling friction the top balls keep rolling; Bullet's sleep thresholds 0.8/1.0 keep a
// settled heap, which is one island, awake through its last small jitters).
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    int solverIterations = 25;
    float sleepLinearThreshold = 1.0f;   // units per second
    float sleepAngularThreshold = 2.0f;  // radians per second
    float sleepTime = 0.5f;              // seconds below both before a body sleeps
};

// The physics server: one Bullet world stepped from the engine's fixed step (0.02 s).
//
// Each FixedStep: sync bodies from transforms changed by game code (teleports, layer
// changes, MovePosition, drag), one Bullet step, write moving bodies back to their
// transforms, then find new contacts and trigger entries and dispatch OnCollisionEnter /
// OnTriggerEnter to every component of both objects. Callbacks never run inside Bullet's
// step; an object destroyed or deactivated by an earlier callback of the same step gets no
// further callbacks.
//
// Layers: an object's layer (GameObject::layer) and the layer collision matrix decide which
// pairs collide; a change takes effect at the next step. Queries use the object's layer as
// it is at the moment of the query.
//
// Queries (OverlapSphere, OverlapBox, Raycast) see solid colliders only, never triggers. A
// collider counts when its shape overlaps the query shape (touching counts). Overlap results
// come nearest first: by the distance from the query centre to the collider's world centre,
// ties in the order the colliders first entered the world. Poses are those of the last step
// (or where a collider was added since).
class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    // Settings.
    const PhysicsSettings& settings() const { return settings_; }
    Vector3 gravity() const { return settings_.gravity; }
    void SetGravity(const Vector3& gravity);
    void SetSolverIterations(int iterations);
    void SetSleepThresholds(float linear, float angular);
    void SetSleepTime(float seconds);

    // Layer collision matrix (symmetric; every pair collides at first).
    bool GetLayerCollision(int a, int b) const;
    void SetLayerCollision(int a, int b, bool collide);
    void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        SetLayerCollision(a, b, !ignore);
    }
    LayerMask CollisionMask(int layer) const;

    // Layer names ("Default" is 0); -1 for an unknown name.
    void SetLayerName(int layer, std::string name);
    int NameToLayer(std::string_view name) const;
    std::string LayerToName(int layer) const;
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    // Queries. The vector forms reuse `out` (cleared first) and return its size.
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                         LayerMask mask = kAllLayers) const;
    std::size_t OverlapSphere(const Vector3& centre, float radius, LayerMask mask,
                              std::vector<Collider*>& out) const;
    // Axis-aligned box.
    std::vector<Collider*> OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                      LayerMask mask = kAllLayers) const;
    std::size_t OverlapBox(const Vector3& centre, const Vector3& halfExtents, LayerMask mask,
                           std::vector<Collider*>& out) const;
    // The first solid collider along the ray within maxDistance; a collider the ray starts
    // inside of is not hit. A zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers) const;

    // Counters for tests and benchmarks.
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t sleepingBodyCount() const;
    std::uint64_t stepCount() const { return stepCount_; }
    // Awake dynamic bodies summed over every step (divide by the steps for the mean).
    std::uint64_t awakeBodySteps() const { return awakeBodySteps_; }
    // Wall-clock seconds spent in FixedStep since the world was made (for benchmarks).
    double stepWallSeconds() const { return stepWallSeconds_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }

    physics::BulletWorld& bullet() { return *bullet_; }

private:
    // Bullet scans every pair in the world for each body it removes, twice: a whole heap leaving
    // at once (a level restart) drops its pairs in one pass first.
    static constexpr std::size_t kManyLeaving = 16;
    void DropPairsOf(const std::vector<Rigidbody*>& leaving);

    friend class Collider;
    friend class Rigidbody;

    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddStandalone(Collider* collider);
    void RemoveStandalone(Collider* collider);
    std::uint32_t NextId() { return ++lastId_; }
    // Wakes the dynamic bodies whose bounds touch [min, max] (support taken away).
    void WakeAround(const Vector3& min, const Vector3& max);
    void RefreshAllFilters();

    std::size_t OverlapShape(const physics::ShapeView& query, LayerMask mask,
                             std::vector<Collider*>& out) const;
    void GatherCandidates(const Vector3& min, const Vector3& max) const;
    void CollectContacts();
    void CollectTriggers();
    void DispatchEvents();

    PhysicsSettings settings_;
    std::unique_ptr<physics::BulletWorld> bullet_;
    std::array<LayerMask, kLayerCount> matrix_;
    std::array<std::string, kLayerCount> layerNames_;
    std::vector<Rigidbody*> bodies_;     // enabled bodies, in the world
    std::vector<Collider*> standalone_;  // static colliders and triggers, in the world
    std::vector<Collider*> triggers_;    // the triggers among them, in entry order
    std::uint32_t lastId_ = 0;
    std::uint64_t stepCount_ = 0;
    std::uint64_t awakeBodySteps_ = 0;
    double stepWallSeconds_ = 0;

    struct Event {
        bool trigger = false;
        Ref<Collider> a, b;  // trigger events: a is the trigger
        Vector3 point{0}, normal{0}, relativeVelocity{0};
    };
    std::vector<Event> events_;
    mutable std::vector<const void*> scratchObjects_;
    struct Found {
        float distanceSquared;
        std::uint32_t id;
        Collider* collider;
    };
    mutable std::vector<Found> scratchFound_;
};

}  // namespace engine
