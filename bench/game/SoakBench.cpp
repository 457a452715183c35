// Soak: the bot plays the shipped levels one after another in one game (wins go on to the
// next level, losses retry) while the resident memory is sampled at every level's end. After
// a warm-up the memory must stay flat: growth under 1 MB over the whole run.
//   build/bench/game/bench_soak [levels=1000] [warm-up levels=64, two rounds of the level set]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Debug.h"
#include "fixtures/game/GameHarness.h"
#include "game/core/ZavGameManager.h"

using namespace game;
using namespace game::testing;

namespace {

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int warmUp = argc > 2 ? std::max(0, std::atoi(argv[2])) : 64;
    engine::Debug::SetStderrEnabled(false);
    GameHarness game({}, {.autoplay = true, .throughLoader = true});
    int ended = 0, won = 0;
    double warmRss = 0, peakRss = 0;
    auto start = std::chrono::steady_clock::now();
    ZavGameManager::OnLevelEnd.Subscribe([&](bool levelWon) {
        ++ended;
        won += levelWon;
        double rss = ResidentMegabytes();
        if (ended == warmUp) warmRss = rss;
        if (ended >= warmUp) peakRss = std::max(peakRss, rss);
        if (ended % 100 == 0 || ended == warmUp) {
            double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("level ends %5d  won %5d  rss %7.2f MB  game %8.0f s  wall %6.0f s\n",
                        ended, won, rss, engine::Time::timeAsDouble(), wall);
            std::fflush(stdout);
        }
    });
    const double gameSecondsCap = 600.0 * levels;  // a stuck run ends too
    game.RunUntil([&] { return ended >= levels; }, gameSecondsCap);
    const double endRss = ResidentMegabytes();
    if (warmUp == 0) warmRss = endRss;
    std::printf(
        "soak: %d level ends (%d won); rss after %d levels %.2f MB, at the end %.2f MB, peak "
        "%.2f MB: growth %+.2f MB (%s)\n",
        ended, won, warmUp, warmRss, endRss, peakRss, endRss - warmRss,
        endRss - warmRss < 1.0 ? "flat" : "GROWS");
    return ended >= levels ? 0 : 1;
}
