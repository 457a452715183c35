// What each rendering quality level costs: the game in its real window, a settled 300-ball
// level at 540 x 960, drawn at High, Medium and Low. Reports frames per second and draw calls
// per level and both as ratios to High, as the median of three rounds.
//   xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c 2
//   build-rel/bench/game/render/bench_game_quality
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderService.h"
#include "fixtures/game/GameHarness.h"
#include "game/core/ZavGameManager.h"
#include "game/render/OptimizeFPS.h"

using namespace game;
using namespace game::testing;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = 90;
constexpr int kRounds = 3;

// 300 balls: 15 rows of 20 in the five colours.
LevelData ThreeHundredBalls() {
    const std::string colours = "YPBGK";
    std::vector<std::string> rows;
    for (int r = 0; r < 15; ++r) {
        std::string row;
        for (int c = 0; c < 20; ++c)
            row += colours[std::size_t((r / 3 + c / 4) % 5)];
        rows.push_back(row);
    }
    return MakeLevel(rows, {{BallType::Yellow, 60}, {BallType::Pink, 60}}, 50);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    auto game = GameHarness::InWindow({ThreeHundredBalls()}, 540, 960);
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
