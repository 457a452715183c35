// Frame cost of the field's spline pieces (the collar and the three-box pipes): frames that
// rebuild every spline mesh, as they would if the meshes were re-made every frame while the
// game plays, against frames that rebuild only what changed (nothing, once built).
//
//   taskset -c 3 bench_game_curves [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/balls/PipeOutputController.h"
#include "game/curves/SplineMeshBuilder.h"
#include "game/scenes/FunnelScene.h"

using namespace game;

namespace {

// Times the same engine loop twice, first with the list of active builders, each redrawn before
// every frame, then with an empty list, so the difference is the cost of the forced rebuilds. main
// first builds the scene, sets up the pipes and runs some untimed frames, and only then collects
// the builders. Their build counters, summed before and after both loops, show how many rebuilds
// nobody forced.
double MeanFrameMs(engine::Engine& engine, const std::vector<SplineMeshBuilder*>& rebuild,
                   int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        for (SplineMeshBuilder* builder : rebuild)
            builder->DrawMesh();
        engine.RunFrames(1);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return 1000 * seconds / frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    engine::Debug::SetStderrEnabled(false);
    auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    engine->AddService(std::make_unique<engine::PhysicsWorld>());
    // Filled in by the scene builder through its reference capture, so it stays null until
    // BuildSceneNow has run and must not be used before.
    FunnelCollectorController* funnel = nullptr;
    engine->scenes().Register(0, "Funnel", [&](engine::Scene& scene) {
        FunnelSceneOptions options;
        options.countLabels = false;
        funnel = BuildFunnelAndPipes(scene, options);
    });
    engine->BuildSceneNow(0);
    funnel->SetupPipe(3);
    // Untimed frames, run before the builders are collected because the loop below reads each
    // one's built mesh.
    engine->RunFrames(10);
    std::vector<SplineMeshBuilder*> active;
    int vertices = 0;
    for (SplineMeshBuilder* builder :
         engine->scenes().activeScene()->FindObjectsOfType<SplineMeshBuilder>())
        if (builder->isActiveAndEnabled()) {
            active.push_back(builder);
            vertices += builder->builtMesh()->vertexCount();
        }
    // Taken before either timed loop, as the baseline for the rebuild count printed at the end.
    const int builds = [&] {
        int n = 0;
        for (SplineMeshBuilder* b : active)
            n += b->buildCount();
        return n;
    }();
    double everyFrame = MeanFrameMs(*engine, active, frames);
    // With no builders passed, the inner loop does nothing and any rebuild comes from the engine's
    // own frame.
    double onChange = MeanFrameMs(*engine, {}, frames);
    int after = 0;
    for (SplineMeshBuilder* b : active)
        after += b->buildCount();
    std::printf("%zu spline meshes, %d vertices\n", active.size(), vertices);
    std::printf("rebuilt every frame   %8.4f ms a frame\n", everyFrame);
    // The counters span both loops, so the forced builds are taken off: with 4 meshes and 600
    // frames, a rise of 2400 prints 0 rebuilds.
    std::printf("rebuilt on change     %8.4f ms a frame (%d rebuilds in %d frames)\n", onChange,
                after - builds - int(active.size()) * frames, frames);
    std::printf("ratio every/change    %8.2fx\n", everyFrame / onChange);
    return 0;
}
