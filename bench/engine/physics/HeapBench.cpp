// Heap benchmark: what makes a heap of balls come to rest, and what the engine's physics layer
// costs over Bullet alone. Run: bench_engine_physics [tune|perf|queries] (all by default).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "HeapScene.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The settings the engine's defaults and the ball material follow.
HeapSettings Chosen() {
    HeapSettings s;
    // This label is plain text printed in the tables, so a changed setting below needs the same
    // change here.
    s.name = "chosen: 25 it, fr 0.8, rolling 0.1, sleep 1/2 after 0.5 s";
    s.iterations = 25;
    s.friction = 0.8f;
    s.rollingFriction = 0.1f;
    s.sleepLinear = 1.0f;
    s.sleepAngular = 2.0f;
    s.sleepTime = 0.5f;
    return s;
}

// --- what makes the heap rest -------------------------------------------------------------

struct RestReport {
    // Both times stay at -1 when the state was not reached or did not last to the end of the run.
    double restTime = -1;    // after this, no ball moves faster than 0.1 units/s
    double asleepTime = -1;  // every ball asleep
    double kineticAt2 = 0, kineticAtEnd = 0;
    int sleepingAtEnd = 0, escaped = 0;
};

// Steps the heap for the given time and samples it after each step. It needs just Step and Stats,
// so either kind of heap fits, and it assumes that one step is 0.02 s.
template <typename Heap>
RestReport MeasureRest(Heap& heap, int count, double seconds) {
    RestReport r;
    double lastMoving = 0;
    // Adding 0.5 rounds to the nearest step: 15 / 0.02 should be 750, and a quotient a hair below
    // that would otherwise be cut to 749.
    int steps = int(seconds / 0.02 + 0.5);
    for (int i = 1; i <= steps; ++i) {
        heap.Step();
        double t = i * 0.02;
        HeapStats s = heap.Stats();
        // Overwritten while anything still moves, so what remains is the time of the last
        // movement.
        if (s.maxSpeed >= 0.1) lastMoving = t;
        if (r.asleepTime < 0 && s.sleeping == count) r.asleepTime = t;
        // Forgetting the time here means that the final value marks the start of the last unbroken
        // sleep, not a brief earlier one.
        if (r.asleepTime >= 0 && s.sleeping < count) r.asleepTime = -1;  // woke again
        // Step 100 is 100 x 0.02 = 2 s; a shorter run leaves this at 0.
        if (i == 100) r.kineticAt2 = s.meanKinetic;
        if (i == steps) {
            r.kineticAtEnd = s.meanKinetic;
            r.sleepingAtEnd = s.sleeping;
            r.escaped = s.escaped;
        }
    }
    // Movement in the very last step puts lastMoving at the full duration, which means that the
    // heap did not come to rest.
    r.restTime = lastMoving < seconds ? lastMoving : -1;
    return r;
}

// Tries one configuration per table row on bare Bullet. Each gets a newly built heap with the same
// start positions, so differences between rows come from the settings.
void Tune() {
    const int count = 600;
    const double seconds = 15;
    HeapSettings base;  // Bullet's defaults: 10 iterations, friction 0.5, sleep 0.8/1.0 after 2 s
    std::vector<HeapSettings> configs{base};
    // Starts from the defaults each time, not from the row before, so a row differs from them just
    // by what its callback sets.
    auto with = [&](const char* name, std::function<void(HeapSettings&)> change) {
        HeapSettings s = base;
        change(s);
        // Set after the callback, because a callback may replace the whole struct, name included,
        // as the 3 g row does.
        s.name = name;
        configs.push_back(s);
    };
    with("20 it", [](HeapSettings& s) { s.iterations = 20; });
    with("40 it", [](HeapSettings& s) { s.iterations = 40; });
    with("100 it", [](HeapSettings& s) { s.iterations = 100; });
    with("20 it, drag 1, angular drag 1", [](HeapSettings& s) {
        s.iterations = 20;
        s.drag = s.angularDrag = 1;
    });
    with("40 it, rolling 0.05", [](HeapSettings& s) {
        s.iterations = 40;
        s.rollingFriction = 0.05f;
    });
    with("40 it, friction 0.8, rolling 0.1", [](HeapSettings& s) {
        s.iterations = 40;
        s.friction = 0.8f;
        s.rollingFriction = 0.1f;
    });
    // These rows vary the iteration count around the chosen 25, with the other chosen settings
    // kept.
    for (int iterations : {15, 20, 30}) {
        HeapSettings s = Chosen();
        s.iterations = iterations;
        s.name = "chosen, " + std::to_string(iterations) + " it";
        configs.push_back(s);
    }
    configs.push_back(Chosen());
    with("chosen, under 3 g", [](HeapSettings& s) {
        s = Chosen();
        s.gravityScale = 3;
    });
    std::printf("What makes a heap of %d balls (r 0.5, mass 1) rest in a 12 x 2 slot, %.0f s:\n",
                count, seconds);
    std::printf("%-58s %8s %8s %10s %10s %6s %4s\n", "settings", "rest s", "asleep s", "KE@2s",
                "KE@end", "sleep", "out");
    for (const HeapSettings& s : configs) {
        RawHeap heap(count, s);
        RestReport r = MeasureRest(heap, count, seconds);
        std::printf("%-58s %8.2f %8.2f %10.2e %10.2e %6d %4d\n", s.name.c_str(), r.restTime,
                    r.asleepTime, r.kineticAt2, r.kineticAtEnd, r.sleepingAtEnd, r.escaped);
    }
    std::printf(
        "(rest s: last time a ball moved faster than 0.1 units/s, -1: still moving; "
        "asleep s: every ball asleep from then on)\n\n");
}

// --- what the layer costs -----------------------------------------------------------------

template <typename Heap>
void StepTimes(Heap& heap, double& settling, double& after) {
    // Times two windows of 100 steps, one while the balls fall and pile up and one late in the
    // run, and returns each as mean milliseconds per step. The heap must be new, since the step
    // numbers count from its start.
    Clock::duration d{};
    for (int i = 0; i < 100; ++i) {  // the first 2 s
        auto t0 = Clock::now();
        heap.Step();
        d += Clock::now() - t0;
    }
    settling = Millis(d) / 100;
    // Run untimed, to carry the heap from 2 s to 8 s.
    for (int i = 100; i < 400; ++i)
        heap.Step();
    d = {};
    for (int i = 400; i < 500; ++i) {  // 8 to 10 s
        auto t0 = Clock::now();
        heap.Step();
        d += Clock::now() - t0;
    }
    after = Millis(d) / 100;
}

// Runs the same start positions and settings through both heaps, one after the other, for three
// sizes. The extra column is the engine's relative cost: 1.1 ms against 1.0 ms prints as +10.0%.
void Perf(const HeapSettings& chosen) {
    std::printf("Cost per fixed step (0.02 s), settings \"%s\": engine layer vs Bullet alone\n",
                chosen.name.c_str());
    std::printf("%6s | %14s %14s %7s | %14s %14s %7s | %s\n", "balls", "settling eng", "raw",
                "extra", "after eng", "raw", "extra", "asleep eng/raw at 10 s");
    for (int count : {150, 600, 2400}) {
        double rawSettle, rawAfter, engSettle, engAfter;
        RawHeap raw(count, chosen);
        StepTimes(raw, rawSettle, rawAfter);
        EngineHeap eng(count, chosen);
        StepTimes(eng, engSettle, engAfter);
        // Each heap has taken 500 steps by now, so the sleeping counts are those at 10 s.
        std::printf("%6d | %11.3f ms %11.3f ms %+6.1f%% | %11.3f ms %11.3f ms %+6.1f%% | %d/%d\n",
                    count, engSettle, rawSettle, 100 * (engSettle / rawSettle - 1), engAfter,
                    rawAfter, 100 * (engAfter / rawAfter - 1), eng.Stats().sleeping,
                    raw.Stats().sleeping);
    }
    std::printf("\n");
}

// Counts contact points, not objects: one touching pair can report more than one.
struct AnyContact : btCollisionWorld::ContactResultCallback {
    int hits = 0;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++hits;
        return 0;
    }
};

// Times each kind of query against one heap that is no longer stepped, so they all see the same
// positions.
void Queries(const HeapSettings& chosen) {
    const int count = 600;
    EngineHeap eng(count, chosen);
    // 300 steps are 6 s, time for the heap to pile up before it is queried.
    for (int i = 0; i < 300; ++i)
        eng.Step();
    const engine::PhysicsWorld& world = eng.world();
    std::vector<engine::Collider*> out;
    const int rounds = 20000;
    unsigned state = 7;
    // A small linear congruential generator with a fixed start. It uses bits 8 to 23 of the state
    // and returns 0 to 1, both ends included.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float((state >> 8) & 0xffff) / 65535.0f;
    };
    std::vector<engine::Vector3> points;
    // Drawn before the timers start, so generating them costs the measurements nothing. They cover
    // x -5 to 5, y 1 to 19 and z -0.5 to 0.5, inside the slot.
    for (int i = 0; i < rounds; ++i)
        points.emplace_back(-5 + 10 * next(), 1 + 18 * next(), -0.5f + next());
    std::size_t found = 0;
    auto t0 = Clock::now();
    for (const auto& p : points)
        found += world.OverlapSphere(p, 1.5f, engine::kAllLayers, out);
    // Milliseconds times 1000 over the calls gives microseconds per call: 100 ms for 20000 calls
    // is 5 us.
    double sphereUs = Millis(Clock::now() - t0) * 1000 / rounds;

    // Bullet's own temporary-object contact test, for comparison.
    btSphereShape probeShape(1.5f);
    // Never added to the world; contactTest takes it as a temporary object, and the shape above
    // must outlive it.
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    // The reference above is const, while Bullet's contactTest is a non-const method.
    auto& bulletWorld = const_cast<engine::PhysicsWorld&>(world).bullet();
    std::size_t rawFound = 0;
    t0 = Clock::now();
    for (const auto& p : points) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        AnyContact contacts;
        bulletWorld.world.contactTest(&probe, contacts);
        rawFound += std::size_t(contacts.hits);
    }
    double contactUs = Millis(Clock::now() - t0) * 1000 / rounds;

    std::size_t bandFound = 0;
    t0 = Clock::now();
    // The second argument holds half extents. Every fourth band reaches from y 8 to 18, the others
    // from 12 to 14. The mask 2048 is 1 << 11, the layer EngineHeap puts its balls on.
    for (int i = 0; i < rounds; ++i)
        bandFound += world.OverlapBox({0, 13, 0}, {30, i % 4 == 0 ? 5.0f : 1.0f, 5}, 2048, out);
    double bandUs = Millis(Clock::now() - t0) * 1000 / rounds;

    int hits = 0;
    t0 = Clock::now();
    for (const auto& p : points) {
        // Across the heap: from the left wall toward the right one, and down from above it.
        hits += world.Raycast({-5.9f, p.y, p.z}, {1, 0, 0}, 10000, 6400).has_value();
        // The 600 balls start in 25 layers with the top one near y 24.8, so a ray from 60 begins
        // above them.
        hits += world.Raycast({p.x, 60, p.z}, {0, -1, 0}, 10000, 6400).has_value();
    }
    // Two rays per point, hence twice the rounds.
    double rayUs = Millis(Clock::now() - t0) * 1000 / (2.0 * rounds);
    std::printf("Queries in the %d-ball heap (means over %d calls):\n", count, rounds);
    std::printf("  OverlapSphere r 1.5:                 %6.2f us  (%.1f colliders found)\n",
                sphereUs, double(found) / rounds);
    std::printf("  Bullet contactTest (temporary object): %6.2f us  (%.1f contact points)\n",
                contactUs, double(rawFound) / rounds);
    std::printf("  OverlapBox band 60 x 2|10 x 10:      %6.2f us  (%.1f found)\n", bandUs,
                double(bandFound) / rounds);
    std::printf("  Raycast across the heap:             %6.2f us  (%d of %d hit)\n", rayUs, hits,
                2 * rounds);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    // A word other than the four known ones matches no test below, so nothing runs and the exit
    // code is still 0.
    const char* what = argc > 1 ? argv[1] : "all";
    bench::HeapSettings chosen = bench::Chosen();
    bool all = std::strcmp(what, "all") == 0;
    if (all || std::strcmp(what, "tune") == 0) bench::Tune();
    if (all || std::strcmp(what, "perf") == 0) bench::Perf(chosen);
    if (all || std::strcmp(what, "queries") == 0) bench::Queries(chosen);
    return 0;
}
