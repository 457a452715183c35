// What a still game costs: the game in its window on the real clock, left untouched, and the
// process's CPU time read over a stretch of wall time, for the start screen and then for a
// level whose heap has settled. Run it under Xvfb; the last line is for scripts:
// "idle: settled level N.N% of a core, start screen M.M% of a core (K.K% in its first S s)".
// "always" draws every frame as the game did before it rendered on demand (for the ratio).
//   build/bench/app/bench_idle [seconds-per-measure] [level] [always]
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderService.h"
#include "game/core/ZavGameManager.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RunFor(engine::Engine& engine, double seconds) {
    double end = WallSeconds() + seconds;
    while (WallSeconds() < end && !engine.quitRequested())
        engine.RunFrame();
}

// Share of one core the process used over `seconds` of frames, and the frames drawn then.
double Measure(engine::Engine& engine, double seconds, const char* what) {
    auto* render = engine.GetService<engine::RenderService>();
    int framesBefore = render ? render->framesRendered() : 0;
    int drawnBefore = render ? render->framesDrawn() : 0;
    double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    RunFor(engine, seconds);
    double share = (CpuSeconds() - cpu0) / (WallSeconds() - wall0);
    int frames = render ? render->framesRendered() - framesBefore : 0;
    int drawn = render ? render->framesDrawn() - drawnBefore : 0;
    std::printf("%-15s %5.1f%% of a core over %.0f s  (%d frames, %d drawn)\n", what, 100 * share,
                seconds, frames, drawn);
    return share;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    int level = argc > 2 ? std::atoi(argv[2]) : 30;
    bool always = argc > 3 && std::string(argv[3]) == "always";
    engine::Debug::SetStderrEnabled(false);
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("ballfall-idle-" + std::to_string(::getpid()));
    fs::create_directories(data);
    app::Options options;
    options.dataDir = data.string();
    options.width = 390;
    options.height = 844;
    options.startLevel = level;
    if (!app::PrepareFolders(options, argv[0])) return 1;
    std::unique_ptr<engine::Engine> engine = app::BootGame(options, nullptr);
    if (!engine) return 1;
    auto* render = engine->GetService<engine::RenderService>();
    if (!render || !render->drawsPixels())
        std::printf("no window (run under xvfb-run): the figures are for drawing nothing\n");
    else if (always)
        render->SetRenderOnDemand(false);
    RunFor(*engine, 3.0);  // the start screen comes up
    double start = Measure(*engine, seconds, "start screen");
    // Its decorations (the title's float, the prompt's pulse and glint) have rested by now.
    double startLater = Measure(*engine, seconds, "then untouched");
    game::ZavGameManager::Instance->StartLevel();
    auto* physics = engine::Engine::Find<engine::PhysicsWorld>();
    double settleEnd = WallSeconds() + 15;
    RunFor(*engine, 2.0);
    while (WallSeconds() < settleEnd && physics &&
           physics->sleepingBodyCount() < physics->bodyCount())
        RunFor(*engine, 0.25);
    RunFor(*engine, 1.0);
    double settled = Measure(*engine, seconds, "settled level");
    engine->Quit();
    engine.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
    std::printf(
        "idle: settled level %.1f%% of a core, start screen %.1f%% of a core (%.1f%% in its "
        "first %.0f s)\n",
        100 * settled, 100 * startLater, 100 * start, seconds);
    return 0;
}
