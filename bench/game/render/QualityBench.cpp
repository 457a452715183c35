// What each rendering quality level costs: the game in its real window, the shipped level 30
// (266 balls) settled at 540 x 960, drawn at High, Medium and Low. Reports frames per second and
// draw calls per level and both as ratios to High, as the median of three rounds.
//   LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c 2-5
//   build-rel/bench/game/render/bench_game_quality
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderService.h"
#include "fixtures/game/GameHarness.h"
#include "game/core/ZavGameManager.h"
#include "game/levels/LevelLoader.h"
#include "game/render/OptimizeFPS.h"

using namespace game;
using namespace game::testing;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = 90;
constexpr int kRounds = 3;

// The shipped level 30 (266 balls in five colours), as the player meets it.
LevelData LevelThirty() {
    game::ContentReport report;
    std::optional<LevelData> level =
        LoadLevelFile(std::string(BALLFALL_SOURCE_DIR) + "/content/levels/030.json", report);
    if (!level) {
        for (const std::string& line : report.errors)
            std::fprintf(stderr, "%s\n", line.c_str());
        std::exit(1);
    }
    return *level;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    auto game = GameHarness::InWindow({LevelThirty()}, 540, 960);
    if (!game) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    ZavGameManager::Instance->StartLevel();
    game->RunSeconds(6.0);                 // the heap settles
    engine::Time::SetTargetFrameRate(-1);  // draw as fast as the machine can
    OptimizeFPS* quality = OptimizeFPS::Instance.Get();
    engine::RenderService* render = engine::Engine::Find<engine::RenderService>();
    const std::array<Quality, 3> levels = {Quality::High, Quality::Medium, Quality::Low};
    std::array<std::vector<double>, 3> fps;
    std::array<int, 3> drawCalls{};
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            quality->UpdateForQuality(levels[i]);
            game->RunFrames(10);
            const auto t0 = Clock::now();
            game->RunFrames(kFrames);
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            fps[i].push_back(kFrames / seconds);
            drawCalls[i] = render->drawCalls();
        }
    }
    const double highFps = Median(fps[0]);
    std::printf("%-7s %10s %8s %11s %9s\n", "level", "fps", "xHigh", "draw calls", "xHigh");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double median = Median(fps[i]);
        std::printf("%-7s %10.1f %8.2f %11d %9.2f\n", QualityName(levels[i]), median,
                    median / highFps, drawCalls[i], double(drawCalls[i]) / drawCalls[0]);
    }
    return 0;
}
