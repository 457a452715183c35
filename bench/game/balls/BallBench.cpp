// Costs of the ball mechanics on real physics:
//   - spawning a 600-ball level (one frame's work), and restarting a full 336-ball field,
//   - the chain search over a 300-ball chain, and the push wave through a 600-ball heap,
//   - a frame of a settled 600-ball heap with the game's per-step work, against the same heap
//     stepped by the physics world alone (the floor), side by side.
// The play field holds 336 balls (14 x 24); for 600 the bench widens the slot to 25 columns.
//   build-rel/bench/game/balls/bench_game_balls
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "fixtures/game/GameHarness.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/FloorGate.h"
#include "game/core/ZavGameManager.h"

using namespace game;
using namespace game::testing;
using Clock = std::chrono::steady_clock;

namespace {

double Micros(const std::function<void()>& work, int repeats = 1) {
    auto t0 = Clock::now();
    for (int i = 0; i < repeats; ++i)
        work();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / repeats;
}

// Floor, back wall, glass and ceiling twice as wide (the side walls follow the heap's
// columns), so 600 balls stand as deep as a full field's heap.
void WidenTheSlot(engine::Scene& scene) {
    for (const char* name :
         {"PlayField/Floor", "PlayField/BackWall", "PlayField/FrontGlass", "PlayField/Ceiling"}) {
        auto* box = scene.Find(name)->GetComponent<engine::BoxCollider>();
        engine::Vector3 size = box->size();
        box->SetSize({size.x * 2, size.y, size.z});
    }
    scene.Find("PlayField")->GetComponent<FloorGate>()->halfWidth *= 2;
}

LevelData Heap(int rows, int columns, char fill, int cap) {
    return MakeLevel(std::vector<std::string>(rows, std::string(std::size_t(columns), fill)),
                     {{BallType::Blue, 10}}, 50, cap);
}

double FrameMillis(GameHarness& game, int frames) {
    auto t0 = Clock::now();
    game.RunFrames(frames);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    // More settled frames (first argument) for a profiler to look at.
    const int settledFrames = argc > 1 ? std::atoi(argv[1]) : 300;
    engine::Debug::SetStderrEnabled(false);
    {
        GameHarness game({Heap(24, 25, 'B', 600)});
        WidenTheSlot(*game.engine().scenes().activeScene());
        double spawn = Micros([] { ZavGameManager::Instance->StartLevel(); });
        std::printf("spawn a 600-ball level (one frame's work):   %8.0f us\n", spawn);
        // Settled heap: the game's frame against the physics world's step alone.
        game.RunSeconds(20.0);
        engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>();
        double stepBefore = world->stepWallSeconds();
        double frame = FrameMillis(game, settledFrames);
        double stepsInFrames = (world->stepWallSeconds() - stepBefore) * 1000.0 / settledFrames;
        double physicsOnly = Micros([&] { world->FixedStep(0.02f); }, 250) / 1000.0 * (50.0 / 60.0);
        std::printf(
            "settled 600-ball heap, game frame:           %8.3f ms  (%zu of %zu bodies asleep)\n",
            frame, world->sleepingBodyCount(), world->bodyCount());
        std::printf("  of which the physics world's steps:        %8.3f ms\n", stepsInFrames);
        std::printf("same heap, physics world steps alone:        %8.3f ms per frame  -> %.2fx\n",
                    physicsOnly, frame / physicsOnly);

        auto& heap = *BallManager::Instance->ballsInLevel;
        Ball* middle = heap[heap.size() / 2].Get();
        double push = Micros(
            [&] {
                for (auto& ref : heap)
                    ref->isBeingPushed = false;
                middle->GiveNeighboursPush(10, {0, 1, 0}, middle->transform()->position());
            },
            20);
        std::printf("push wave through the 600-ball heap:          %8.0f us\n", push);
    }
    {
        GameHarness game({Heap(22, 14, 'B', 300)});
        ZavGameManager::Instance->StartLevel();
        game.RunSeconds(3.0);
        Ball* start = BallManager::Instance->ballsInLevel->front().Get();
        std::size_t found = 0;
        double chain = Micros(
            [&] {
                // The search marks balls and takes them from the heap list: give the list back each
                // time.
                auto saved = *BallManager::Instance->ballsInLevel;
                found = BallManager::Instance->GetChainedBalls(start).size();
                *BallManager::Instance->ballsInLevel = saved;
                for (auto& ref : saved)
                    ref->willFall = false;
            },
            20);
        std::printf("chain search over a %zu-ball chain:           %8.0f us\n", found, chain);
    }
    {
        // A full field restarted after its heap settled: the restart call builds the new heap,
        // the next frame takes the old one out of the world and steps the new one.
        GameHarness game({Heap(24, 14, 'B', 336)});
        ZavGameManager::Instance->StartLevel();
        engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>();
        std::vector<double> call, frame, physics;
        for (int i = 0; i < 5; ++i) {
            game.RunFrames(90);
            auto t0 = Clock::now();
            ZavGameManager::Instance->RestartLevel();
            auto t1 = Clock::now();
            double stepBefore = world->stepWallSeconds();
            game.RunFrames(1);
            auto t2 = Clock::now();
            call.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            frame.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            physics.push_back((world->stepWallSeconds() - stepBefore) * 1000.0);
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        std::printf(
            "restart a 336-ball level:                    %8.2f ms  (the restart %.2f, then its "
            "frame %.2f, of which physics %.2f)\n",
            median(call) + median(frame), median(call), median(frame), median(physics));
    }
    return 0;
}
