/*
 * Lets the bot play a range of levels without a window and reports how each run went.
 * RunLevelCheck gives each run a fresh data folder with a saved game at the wanted level, and
 * PlayOnce plays it in an engine of its own on a fixed 1/60 s clock, filling a row from the game's
 * events. The engine, the data path and the game's statics are shared by the whole process, so
 * runs go one after another and are reset in between. The two formatting functions turn the rows
 * into text.
 */
#include "app/LevelCheck.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/PrefKeys.h"
#include "game/core/ZavGameGlobals.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

namespace app {

using namespace game;
namespace {

namespace fs = std::filesystem;

// Each run's folder is "<pid>-<level>-<run>" in the check's own folder; one left by a killed
// check is removed by the next.
void RemoveStaleRunFolders(const fs::path& base) {
    // Errors are ignored, since the base folder need not exist yet: the loop then has nothing to
    // visit.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
        std::string name = entry.path().filename().string();
        std::size_t dash = name.find('-');
        // Accepts only names that start with one to nine digits followed by a dash, which also
        // keeps stol within range. "4321-3-0" gives process 4321; "notes-1" and "12a-3" are left
        // alone because their first non-digit isn't the dash.
        if (dash == 0 || dash == std::string::npos || dash > 9 ||
            name.find_first_not_of("0123456789") != dash)
            continue;
        // A folder whose process still runs may belong to another check at work, so it stays.
        if (engine::ProcessRuns(std::stol(name.substr(0, dash)))) continue;
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    }
}

// A fresh data folder holding a saved game at `level`, so the bot starts that level from the
// start screen. Empty (with `error`) when it cannot be made or written.
std::string PrepareRunFolder(const fs::path& base, int level, int run, std::string& error) {
    // Process 4321 playing run 0 of level 3 gets "4321-3-0". A folder of that name can remain from
    // an earlier process with the same number, so it is cleared before it is made again.
    fs::path data = base / (std::to_string(::getpid()) + "-" + std::to_string(level) + "-" +
                            std::to_string(run));
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    if (ec || !fs::is_directory(data, ec)) {
        error = "cannot make the level check's folder " + data.string() +
                (ec ? ": " + ec.message() : "");
        return {};
    }
    // The file name must match the prefsFile that PlayOnce passes to the engine, or the saved
    // level would not be found.
    engine::Preferences prefs((data / "prefs.json").string());
    prefs.SetInt(PrefKeys::kLevel, level);
    if (!prefs.Save()) {
        error = "cannot write the saved level in " + data.string();
        return {};
    }
    return data.string();
}

// How long a lost run goes on watching for the balls still on their way to fill the boxes.
constexpr double kLateWinSeconds = 8.0;

// Plays one level to its end or to a time limit and returns its row. `error` is set only when
// another level than the one asked for was started.
LevelRun PlayOnce(int level, int run, const LevelCheckOptions& options, const fs::path& data,
                  std::string& error) {
    LevelRun row;
    row.level = level;
    row.run = run;
    auto wallStart = std::chrono::steady_clock::now();
    engine::Paths::SetPersistentDataPath(data.string());
    ResetGameStaticsForNewRun();
    // The check measures the level: the camera's knock on big clears is for the eye, and the
    // bot waiting it out would move every later shot in time.
    ZavGameGlobals::cameraShake = 0;
    {
        // The inner block destroys the engine before the statics are reset and the data folder is
        // removed.
        engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        EngineSetup setup;
        setup.headless = true;
        setup.prefsFile = (data / "prefs.json").string();
        setup.recordServices = false;
        // Runs 0, 1 and 2 with a base seed of 1 use seeds 1, 2 and 3. Every level gets the same
        // series, so a run can be repeated by its seed.
        setup.seed = options.seed + static_cast<std::uint32_t>(run);
        setup.autoplay = true;
        AddGameServices(engine, setup);
        // Both times are negative until their event has happened, since 0 is a valid game time.
        double levelStart = -1;
        double lostAt = -1;  // a loss waits for the balls still falling: they may fill the boxes
        bool ended = false;
        int cleared = 0;
        // The handlers capture locals of this function by reference, so none of them may fire
        // after it returns.
        ZavGameManager::OnLevelStart.Subscribe([&] {
            if (lostAt >= 0) engine.RequestQuit();  // the loss stood and the level restarts
            levelStart = engine::Time::timeAsDouble();
            row.startedLevel = ZavPlayerData::level();
        });
        BallShooter::OnBallShot.Subscribe([&] {
            if (!ended) ++row.shots;
        });
        // The first end of the level fills the row; later ones count only as a win after a loss.
        // If the level is lost at 40 s and the last boxes fill at 43 s, the row becomes won and
        // wonAfterFailing, but its time, moves and cleared balls stay those of 40 s.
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
                const LevelData* played = levels->CurrentLevel;
                row.maxMoves = played ? played->MaxMoves : 0;
                // moveCounter counts down: with 20 moves allowed and 6 left, 14 were used.
                row.movesUsed = row.maxMoves - levels->moveCounter;
                if (played && played->isBlitz()) {
                    // A clock instead of a limit: the shots are the moves used.
                    row.maxMoves = 0;
                    row.movesUsed = row.shots;
                    row.timeLimit = played->timeLimitSeconds;
                    // timeLeft counts down as well, so a limit of 60 with 12.5 left gives 47.5 s
                    // used.
                    row.timeUsed = played->timeLimitSeconds - levels->timeLeft;
                }
                if (levels->CurrentLevel) row.playedName = levels->CurrentLevel->name;
                row.levelCount = static_cast<int>(levels->levelDatas.size());
            }
            if (BallManager* balls = BallManager::Instance.Get()) (void)balls;
            row.ballsCleared = cleared;
            // A win ends the run at once. A loss only notes the time, and the frame loop goes on
            // until a late win, a restart or the end of kLateWinSeconds.
            if (won)
                engine.RequestQuit();
            else
                lostAt = engine::Time::timeAsDouble();
        });
        engine.BuildSceneNow(kLoaderSceneIndex);
        bool subscribed = false;
        while (!engine.quitRequested()) {
            engine.RunFrame();
            // BallManager may not exist until its scene has been built, so it is looked for after
            // each frame and subscribed to once.
            if (!subscribed)
                if (BallManager* balls = BallManager::Instance.Get()) {
                    balls->OnBallCleared.Subscribe([&cleared](Ball*) { ++cleared; });
                    subscribed = true;
                }
            // The limits count game time, not real time, so they fall on the same frame on a slow
            // or a fast machine. At 1/60 s a frame, the 60 s wait for a start is about 3600
            // frames.
            if (levelStart >= 0 &&
                engine::Time::timeAsDouble() - levelStart > options.maxGameSeconds)
                break;
            if (lostAt >= 0 && engine::Time::timeAsDouble() - lostAt > kLateWinSeconds) break;
            if (levelStart < 0 && engine::Time::timeAsDouble() > 60) break;  // never started
        }
        // A run cut off by the limit has no end event, so its time up to now is filled in here.
        if (!row.finished && levelStart >= 0)
            row.gameSeconds = engine::Time::timeAsDouble() - levelStart;
    }
    ResetGameStaticsForNewRun();
    // A startedLevel of 0 means no level began; that is shown as an unfinished row, not as an
    // error.
    if (row.startedLevel != 0 && row.startedLevel != level)
        error = "level " + std::to_string(level) + " was asked for but level " +
                std::to_string(row.startedLevel) + " started";
    std::error_code ec;
    fs::remove_all(data, ec);
    row.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return row;
}

}  // namespace

// Stops at the first problem and returns the rows so far. The row that met the problem is among
// them but isn't printed, so a caller must look at `error` before trusting the rows.
std::vector<LevelRun> RunLevelCheck(const LevelCheckOptions& options,
                                    void (*printRow)(const LevelRun&), std::string* error) {
    if (!options.contentDir.empty()) engine::Paths::SetContentPath(options.contentDir);
    std::vector<LevelRun> rows;
    std::string problem;
    // PlayOnce points the data path at each run's folder, so the original is kept here and
    // restored at the end.
    const std::string playerData = engine::Paths::persistentDataPath();
    const fs::path base = fs::path(playerData) / "level-check";
    RemoveStaleRunFolders(base);
    bool wasLogging = engine::Debug::StderrEnabled();
    for (int level = options.firstLevel; level <= options.lastLevel && problem.empty(); ++level) {
        for (int run = 0; run < options.runs && problem.empty(); ++run) {
            std::string data = PrepareRunFolder(base, level, run, problem);
            if (data.empty()) break;
            // The game's log lines would bury the result rows, so they are shown only when this
            // variable is set. The earlier setting returns before the row is printed.
            engine::Debug::SetStderrEnabled(std::getenv("BALLFALL_CHECK_LOG") != nullptr);
            rows.push_back(PlayOnce(level, run, options, data, problem));
            engine::Debug::SetStderrEnabled(wasLogging);
            if (printRow && problem.empty()) printRow(rows.back());
        }
    }
    engine::Paths::SetPersistentDataPath(playerData);
    std::error_code ec;
    fs::remove(base, ec);  // only when empty: another check may be running beside this one
    if (error) *error = problem;
    return rows;
}

// snprintf cuts the text at the buffer's size instead of overrunning it. The level's name has no
// fixed length, so it is added to the string afterwards.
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
    std::string line = text;
    // timeLimit is filled in only for levels played against a clock, so other rows have no time
    // column.
    if (run.timeLimit > 0) {
        std::snprintf(text, sizeof text, "  time %5.1f/%d s", run.timeUsed, run.timeLimit);
        line += text;
    }
    if (run.finished && run.ballsCleared == 0) line += "  no match";
    // Past the last level the set starts again: say which level was really played.
    if (run.levelCount > 0 && run.level > run.levelCount && !run.playedName.empty())
        line += "  (the set has " + std::to_string(run.levelCount) + " levels: this plays " +
                run.playedName + ")";
    return line;
}

// A level counts as won when at least one of its runs was. If level 3 is lost and then won, and
// level 4 is lost twice, the text is "levels won at least once: 1/2; never won: 4".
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
    // With no runs at all nothing is in `never`, so this gives true and the text says 0/0.
    if (allWon) *allWon = never.empty();
    return "levels won at least once: " + std::to_string(won) + "/" +
           std::to_string(wonOnce.size()) + (never.empty() ? "" : "; never won: " + never);
}

}  // namespace app
