// Frames per second and draw calls of a heap of lit balls in five colours, drawn through the
// OpenGL backend with instanced batches and with one draw call per ball, side by side.
//
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1400x24" bench_engine_render
//       [--frames N] [--no-shadows] [--slices N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"
#include "fixtures/render/BallScene.h"

using namespace engine;

namespace {

// Run gives every measurement its own engine, renderer and ball scene, warms them up, times a
// block of frames against the steady clock and returns a Result by value. main parses the
// arguments into one Settings that all the runs share, so at a given ball count the two paths
// differ only in the instancing flag. The rate covers the whole timed block, while the counters
// are read once after it.
struct Result {
    double fps = 0;
    int drawCalls = 0;
    int sceneDrawCalls = 0;
    int batches = 0;
};

struct Settings {
    int frames = 60;
    bool shadows = true;
    int slices = 20;
};

Result Run(int balls, bool instancing, const Settings& settings) {
    const int frames = settings.frames;
    auto engine = std::make_unique<Engine>(std::make_unique<ManualClock>(1.0 / 60.0));
    RenderOptions options;
    options.width = 720;
    options.height = 1280;
    // Waiting for the display or pacing frames would cap both paths at the same rate and hide the
    // difference between them.
    options.vsync = false;
    options.paceFrames = false;
    options.instancing = instancing;
    options.title = "Ballfall render bench";
    RenderService* render = engine->AddService(CreateRenderService(options));
    // Ends the whole process, since a Result timed without drawing would look like a valid row in
    // the table.
    if (!render->drawsPixels()) {
        std::fprintf(stderr, "no OpenGL window: run under xvfb-run\n");
        std::exit(1);
    }
    // The registered builder is empty: it only provides an active scene, which BallScene fills
    // below.
    engine->scenes().Register(0, "Bench", [](Scene&) {});
    engine->BuildSceneNow(0);
    engine::testing::BallScene scene;
    scene.Build(*engine->scenes().activeScene(), balls, settings.shadows, settings.slices);
    engine->RunFrames(5);  // shader compiles and first uploads are not part of the measure
    Result r;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        engine->RunFrame();
    render->RequestCapture();  // reading the frame back waits for the GPU to finish
    engine->RunFrame();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The capture frame lies inside the timed span, so it counts too: 60 frames plus that one in
    // 0.5 s give 122 fps.
    r.fps = (frames + 1) / seconds;
    r.drawCalls = render->stats().drawCalls;
    r.sceneDrawCalls = render->stats().sceneDrawCalls;
    r.batches = render->stats().batches;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag given last without its value fails this test and ends at the usage message. Text
        // that is no number reads as 0 and is raised to 1 here, or to 3 for slices.
        if (arg == "--frames" && i + 1 < argc)
            settings.frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--slices" && i + 1 < argc)
            settings.slices = std::max(3, std::atoi(argv[++i]));
        else if (arg == "--no-shadows")
            settings.shadows = false;
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--no-shadows] [--slices N]\n", argv[0]);
            return 2;
        }
    }
    const int frames = settings.frames;
    Debug::SetStderrEnabled(false);
    // Only reported, not set here; null when the variable is unset, hence the fallback text below.
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("720x1280, %d frames each, LP_NUM_THREADS=%s, shadows %s, sphere %d slices\n",
                frames, threads ? threads : "(unset: every core)", settings.shadows ? "on" : "off",
                settings.slices);
    std::printf("%6s  %-10s %9s %11s %12s %8s\n", "balls", "path", "fps", "draw calls",
                "scene calls", "batches");
    for (int balls : {600, 2400}) {
        Result instanced = Run(balls, true, settings);
        Result single = Run(balls, false, settings);
        std::printf("%6d  %-10s %9.1f %11d %12d %8d\n", balls, "instanced", instanced.fps,
                    instanced.drawCalls, instanced.sceneDrawCalls, instanced.batches);
        std::printf("%6d  %-10s %9.1f %11d %12d %8d\n", balls, "per-ball", single.fps,
                    single.drawCalls, single.sceneDrawCalls, single.batches);
        // Above 1 the instanced path is faster: 90 fps against 30 prints 3.0x.
        std::printf("%6d  speed-up %.1fx\n", balls, instanced.fps / single.fps);
    }
    return 0;
}
