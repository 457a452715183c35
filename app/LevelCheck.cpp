#include "app/LevelCheck.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/balls/BallManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

namespace app {

using namespace game;
namespace {

// How long a lost run goes on watching for the balls still on their way to fill the boxes.
constexpr double kLateWinSeconds = 8.0;

LevelRun PlayOnce(int level, int run, const LevelCheckOptions& options) {
    namespace fs = std::filesystem;
    LevelRun row;
    row.level = level;
    row.run = run;
    auto wallStart = std::chrono::steady_clock::now();
    fs::path data =
        fs::temp_directory_path() / ("ballfall-check-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(level) + "-" + std::to_string(run));
    fs::remove_all(data);
    engine::Paths::SetPersistentDataPath(data.string());
    {
        // A saved game at this level number: the bot then starts it from the start screen.
        engine::Preferences prefs((data / "prefs.json").string());
        prefs.SetInt(PrefKeys::kLevel, level);
        prefs.Save();
    }
    ResetGameStaticsForNewRun();
    {
        engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        EngineSetup setup;
        setup.headless = true;
        setup.prefsFile = (data / "prefs.json").string();
        setup.recordServices = false;
        setup.seed = options.seed + static_cast<std::uint32_t>(run);
        setup.autoplay = true;
        AddGameServices(engine, setup);
        double levelStart = -1;
        double lostAt = -1;  // a loss waits for the balls still falling: they may fill the boxes
        bool ended = false;
        int cleared = 0;
        ZavGameManager::OnLevelStart.Subscribe([&] {
            if (lostAt >= 0) engine.RequestQuit();  // the loss stood and the level restarts
            levelStart = engine::Time::timeAsDouble();
        });
        ZavGameManager::OnLevelEnd.Subscribe([&](bool won) {
            if (won && lostAt >= 0) {
                row.won = true;
                row.wonAfterFailing = true;
                engine.RequestQuit();
                return;
            }
            if (ended) return;
            ended = true;
            row.won = won;
            row.finished = true;
            row.gameSeconds = engine::Time::timeAsDouble() - levelStart;
            if (LevelManager* levels = LevelManager::Instance.Get()) {
                row.maxMoves = levels->CurrentLevel ? levels->CurrentLevel->MaxMoves : 0;
                row.movesUsed = row.maxMoves - levels->moveCounter;
            }
            if (BallManager* balls = BallManager::Instance.Get()) (void)balls;
            row.ballsCleared = cleared;
            if (won)
                engine.RequestQuit();
            else
                lostAt = engine::Time::timeAsDouble();
        });
        engine.BuildSceneNow(kLoaderSceneIndex);
        bool subscribed = false;
        while (!engine.quitRequested()) {
            engine.RunFrame();
            if (!subscribed)
                if (BallManager* balls = BallManager::Instance.Get()) {
                    balls->OnBallCleared.Subscribe([&cleared](Ball*) { ++cleared; });
                    subscribed = true;
                }
            if (levelStart >= 0 &&
                engine::Time::timeAsDouble() - levelStart > options.maxGameSeconds)
                break;
            if (lostAt >= 0 && engine::Time::timeAsDouble() - lostAt > kLateWinSeconds) break;
            if (levelStart < 0 && engine::Time::timeAsDouble() > 60) break;  // never started
        }
        if (!row.finished && levelStart >= 0)
            row.gameSeconds = engine::Time::timeAsDouble() - levelStart;
    }
    ResetGameStaticsForNewRun();
    std::error_code ec;
    fs::remove_all(data, ec);
    row.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return row;
}

}  // namespace

std::vector<LevelRun> RunLevelCheck(const LevelCheckOptions& options,
                                    void (*printRow)(const LevelRun&)) {
    if (!options.contentDir.empty()) engine::Paths::SetContentPath(options.contentDir);
    std::vector<LevelRun> rows;
    bool wasLogging = engine::Debug::StderrEnabled();
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        for (int run = 0; run < options.runs; ++run) {
            engine::Debug::SetStderrEnabled(std::getenv("BALLFALL_CHECK_LOG") != nullptr);
            rows.push_back(PlayOnce(level, run, options));
            engine::Debug::SetStderrEnabled(wasLogging);
            if (printRow) printRow(rows.back());
        }
    }
    return rows;
}

std::string FormatLevelRun(const LevelRun& run) {
    char text[200];
    std::snprintf(
        text, sizeof text,
        "level %3d  run %d  %-8s  moves %2d/%-2d  cleared %4d  game %6.1f s  wall %5.2f s",
        run.level, run.run,
        run.finished ? (run.wonAfterFailing ? "won late"
                        : run.won           ? "won"
                                            : "lost")
                     : "unfinished",
        run.movesUsed, run.maxMoves, run.ballsCleared, run.gameSeconds, run.wallSeconds);
    return text;
}

std::string SummariseLevelCheck(const std::vector<LevelRun>& runs, bool* allWon) {
    std::map<int, bool> wonOnce;
    for (const auto& run : runs)
        wonOnce[run.level] = wonOnce[run.level] || run.won;
    int won = 0;
    std::string never;
    for (const auto& [level, any] : wonOnce) {
        if (any)
            ++won;
        else
            never += (never.empty() ? "" : ", ") + std::to_string(level);
    }
    if (allWon) *allWon = never.empty();
    return "levels won at least once: " + std::to_string(won) + "/" +
           std::to_string(wonOnce.size()) + (never.empty() ? "" : "; never won: " + never);
}

}  // namespace app
