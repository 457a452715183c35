// The whole game headless on the manual clock: simulated frames per wall second, mean, p99 and
// worst frame cost, the physics share, the awake bodies per physics step and the physics cost
// per awake body-step, for a 300-ball level and for the biggest heap the field holds, once with
// the bot playing and once with a
// scripted player (fixed aims, no planning; a level that ends is restarted or advanced at once,
// so level starts count among the frames). The last line is for scripts:
// "speed: N.N× real time, worst frame M.M ms" (the 300-ball level with the bot). The "aim" case
// times the bot's whole aim search for one shot on the settled 300-ball heap, the median of 15
// searches, and the same search spread over the frames of the bot's gesture as the bot runs
// it: the costliest of its frames.
//   build/bench/game/bench_game [seconds-of-play] [bot|scripted|both|aim]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "fixtures/game/GameHarness.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/bot/AimPlanner.h"
#include "game/bot/AimSearch.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"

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

// Plays without looking: press, drag and release at the next of a fixed round of aims as soon
// as a ball waits in the shooter; a won or failed level goes on at once.
class ScriptedPlayer {
public:
    void BeforeFrame() {
        ZavGameManager* game = ZavGameManager::Instance.Get();
        if (!game) return;
        engine::ScriptedInput& input = engine::Input::Script();
        if (game->state == GameState::LevelWon) return game->LoadNextLevel();
        if (game->state == GameState::LevelFailed) return game->RestartLevel();
        if (game->state != GameState::Playing) return;
        if (step_ > 0) {
            if (++step_ < 4) {
                input.MoveTo(aim_);
            } else {
                input.Release(aim_);
                step_ = 0;
            }
            return;
        }
        BallManager* balls = BallManager::Instance.Get();
        BallShooter* shooter = balls ? balls->ballShooter.Get() : nullptr;
        Ball* ball = shooter ? shooter->currentBall.Get() : nullptr;
        if (!ball || ball->state != Ball::BallState::AimingBall || aimedAt_ == ball) return;
        aimedAt_ = ball;
        static const float across[] = {0.5f, 0.3f, 0.7f, 0.2f, 0.8f, 0.4f, 0.6f};
        float x = across[shots_++ % (sizeof(across) / sizeof(across[0]))];
        aim_ = {engine::Screen::width() * x, engine::Screen::height() * 0.3f};
        input.Press(aim_);
        step_ = 1;
    }

private:
    engine::Ref<Ball> aimedAt_;
    engine::Vector2 aim_{0, 0};
    int step_ = 0;
    int shots_ = 0;
};

struct Result {
    double speed = 0, worstMs = 0;
};

Result Measure(const char* name, LevelData level, double seconds, bool bot) {
    GameHarness game({std::move(level)}, {.seed = 7, .autoplay = bot});
    ZavGameManager::Instance->StartLevel();
    engine::PhysicsWorld* physics = engine::Engine::Find<engine::PhysicsWorld>();
    int balls = int(BallManager::Instance->ballsInLevel->size());
    ScriptedPlayer player;
    int shots = 0, levels = 0;
    engine::ScopedSubscription<> countShots(BallShooter::OnBallShot, [&shots] { ++shots; });
    engine::ScopedSubscription<> countLevels(ZavGameManager::OnLevelStart, [&levels] { ++levels; });
    auto frame = [&] {
        if (!bot) player.BeforeFrame();
        game.RunFrames(1);
    };
    for (int i = 0; i < 60; ++i)  // the heap lands
        frame();
    double physicsBefore = physics->stepWallSeconds();
    std::uint64_t stepsBefore = physics->stepCount();
    std::uint64_t awakeBefore = physics->awakeBodySteps();
    int frames = int(seconds * 60);
    std::vector<double> times;
    times.reserve(std::size_t(frames));
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += dt;
        times.push_back(dt);
    }
    std::sort(times.begin(), times.end());
    double worst = times.back();
    double p99 = times[std::min(times.size() - 1, std::size_t(0.99 * double(times.size())))];
    double physicsShare = (physics->stepWallSeconds() - physicsBefore) / total;
    double steps = double(physics->stepCount() - stepsBefore);
    double awake = steps > 0 ? double(physics->awakeBodySteps() - awakeBefore) / steps : 0;
    double speed = (frames / 60.0) / total;
    double awakeSteps = double(physics->awakeBodySteps() - awakeBefore);
    double perBodyStep =
        awakeSteps > 0 ? 1e6 * (physics->stepWallSeconds() - physicsBefore) / awakeSteps : 0;
    std::printf(
        "%-22s %-8s %4d balls %7.0f sim fps %6.1fx real time  mean %6.3f ms  p99 %6.3f ms  "
        "worst %6.3f ms  physics %4.1f%%  awake %5.1f of %zu bodies  %.2f us per awake body-step  "
        "%d shots  %d starts\n",
        name, bot ? "bot" : "scripted", balls, frames / total, speed, 1000 * total / frames,
        1000 * p99, 1000 * worst, 100 * physicsShare, awake, physics->bodyCount(), perBodyStep,
        shots, levels);
    return {speed, 1000 * worst};
}

// The bot's aim search for the ball in the shooter once the heap has settled: the median and
// fastest of 15 searches (each the same search, nothing moves between them) and what it chose.
// No level given: the shipped level `shippedLevel`.
void MeasureAimSearch(const char* name, std::vector<LevelData> level, int shippedLevel = 1) {
    GameHarness game(std::move(level), {.seed = 7});
    ZavPlayerData::SetLevel(shippedLevel);
    ZavGameManager::Instance->StartLevel();
    auto waiting = [] {
        BallShooter* shooter = BallManager::Instance->ballShooter.Get();
        Ball* ball = shooter ? shooter->currentBall.Get() : nullptr;
        return ball && ball->state == Ball::BallState::AimingBall ? ball : nullptr;
    };
    game.RunSeconds(4);  // the heap lands and rests
    if (!game.RunUntil([&] { return waiting() != nullptr; }, 5)) {
        std::printf("%-22s aim      no ball in the shooter\n", name);
        return;
    }
    Ball* ball = waiting();
    std::vector<double> times;
    AimChoice choice;
    for (int i = 0; i < 15; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        choice = AimPlanner::Choose(*ball, BallShooter::shooterPos);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "%-22s aim      %4zu balls  search median %6.3f ms  fastest %6.3f ms  chose (%.1f, %.1f) "
        "clearing %d\n",
        name, BallManager::Instance->ballsInLevel->size(), times[times.size() / 2], times.front(),
        choice.pointer.x, choice.pointer.y, choice.score);
    // Spread over frames: for each of 15 searches, its costliest frame (the first also lists
    // the aims); the median of those.
    int aimsPerFrame = 0;
    std::vector<double> worstFrames;
    int frames = 0;
    AimSearch search;
    for (int i = 0; i < 15; ++i) {
        double worst = 0;
        frames = 0;
        bool done = false;
        while (!done) {
            auto t0 = std::chrono::steady_clock::now();
            if (frames++ == 0) {
                search.Begin(*ball, BallShooter::shooterPos);
                aimsPerFrame = search.AimsPerFrameWithin(AutoPlayer::kFramesPerGesture);
            }
            done = search.Advance(aimsPerFrame);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - t0)
                                        .count());
        }
        worstFrames.push_back(worst);
    }
    std::sort(worstFrames.begin(), worstFrames.end());
    bool same = search.best().pointer == choice.pointer && search.best().score == choice.score;
    std::printf(
        "%-22s aim      spread: %d aims a frame over %d frames, costliest frame median %6.3f ms "
        "(%.2f of the whole search)%s\n",
        name, aimsPerFrame, frames, worstFrames[worstFrames.size() / 2],
        worstFrames[worstFrames.size() / 2] / times[times.size() / 2],
        same ? "" : "  CHOSE OTHERWISE");
}

// Wall milliseconds from nothing to the game's first frame (the harness boots and runs it).
double FirstFrameMillis() {
    auto t0 = std::chrono::steady_clock::now();
    GameHarness game({Striped(14, 22, 300)}, {.seed = 7});
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    std::string players = argc > 2 ? argv[2] : "both";
    engine::Debug::SetStderrEnabled(false);
    std::printf("%.0f s of game time per level (60 frames a second)\n", seconds);
    double first = FirstFrameMillis();
    double again = FirstFrameMillis();
    std::printf("first headless frame %.1f ms, in the same process again %.1f ms\n", first, again);
    Result headline;
    MeasureAimSearch("300-ball level", {Striped(14, 22, 300)});
    MeasureAimSearch("shipped level 30", {}, 30);
    if (players == "aim") return 0;
    if (players != "bot") {
        Measure("300-ball level", Striped(14, 22, 300), seconds, false);
        Measure("full field (14 x 24)", Striped(14, 24, 336), seconds, false);
    }
    if (players != "scripted") {
        headline = Measure("300-ball level", Striped(14, 22, 300), seconds, true);
        Measure("full field (14 x 24)", Striped(14, 24, 336), seconds, true);
    }
    std::printf("speed: %.1f\u00d7 real time, worst frame %.1f ms\n", headline.speed,
                headline.worstMs);
    return 0;
}
