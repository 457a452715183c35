// The whole game headless on the manual clock while the bot plays: simulated frames per wall
// second, mean and worst frame cost, and the physics share, for a 300-ball level and for the
// biggest heap the field holds.
//   build/bench/game/bench_game [seconds-of-play]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "fixtures/game/GameHarness.h"
#include "game/balls/BallManager.h"
#include "game/core/ZavGameManager.h"

using namespace game;
using namespace game::testing;

namespace {

LevelData Striped(int columns, int rows, int cap) {
    const char colours[] = {'Y', 'P', 'B', 'G'};
    std::vector<std::string> picture;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c)
            row += colours[((r / 3) + (c / 4)) % 4];
        picture.push_back(row);
    }
    return MakeLevel(
        picture,
        {{BallType::Yellow, cap / 5}, {BallType::Pink, cap / 5}, {BallType::Blue, cap / 5}}, 60,
        cap);
}

void Measure(const char* name, LevelData level, double seconds) {
    GameHarness game({std::move(level)}, 7, true);
    ZavGameManager::Instance->StartLevel();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
    int balls = int(BallManager::Instance->ballsInLevel->size());
    game.RunSeconds(1.0);  // the heap lands
    double physicsBefore = physics->stepWallSeconds();
    int frames = int(seconds * 60);
    double worst = 0, total = 0;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        game.RunFrames(1);
        double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += dt;
        worst = std::max(worst, dt);
    }
    double physicsShare = (physics->stepWallSeconds() - physicsBefore) / total;
    std::printf(
        "%-22s %5d balls  %8.0f sim fps  %6.1fx real time  mean %6.3f ms  worst %6.3f ms  physics "
        "%4.1f%%\n",
        name, balls, frames / total, (frames / 60.0) / total, 1000 * total / frames, 1000 * worst,
        100 * physicsShare);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    engine::Debug::SetStderrEnabled(false);
    std::printf("bot playing for %.0f s of game time per level (60 frames a second)\n", seconds);
    Measure("300-ball level", Striped(14, 22, 300), seconds);
    Measure("full field (14 x 24)", Striped(14, 24, 336), seconds);
    return 0;
}
