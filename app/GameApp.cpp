/*
 * Runs the program in the mode the options choose: a replay, a content check, a level check or the
 * game itself. RunGame first has PrepareFolders point the engine at its folders, then hands over
 * to that mode and turns its result into an exit code. For the game, BootGame builds the engine
 * and the first scene, and a frame loop drives it, noting input and frame times when a recording
 * is wanted. PlayReplay feeds such a recording back frame by frame and compares the hash of the
 * final state. Hosts with their own loop call PrepareFolders, BootGame and RunGameFrame instead.
 */
#include "app/GameApp.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/FullContentCheck.h"
#include "app/LevelCheck.h"
#include "app/Replay.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderService.h"
#include "engine/ui/SafeArea.h"
#include "game/core/ZavPlayerData.h"
#include "game/levels/ContentCheck.h"
#include "game/levels/LevelLoader.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/WidgetsDemoScene.h"

namespace app {

namespace {

// A data folder made for one run and removed after it; none when `wanted` is false.
class ScratchDataFolder {
public:
    // mkdtemp replaces the X's inside `pattern` with a unique ending and creates the folder. On
    // failure path_ stays empty, which PlayReplay treats as an error.
    explicit ScratchDataFolder(bool wanted) {
        if (!wanted) return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ballfall-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        path_ = pattern;
    }
    // Uses the error_code form of remove_all so that a failed removal doesn't throw out of a
    // destructor.
    ~ScratchDataFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Plays a replay headless from its recorded start and compares the state it ends in. Without
// --data-dir it plays in a fresh folder of its own: the player's progress is neither read nor
// written by it.
int PlayReplay(const Options& options) {
    // Declared before the engine so that it is destroyed after it: the folder must outlast
    // whatever still uses it while the engine shuts down.
    ScratchDataFolder scratch(options.dataDir.empty());
    if (options.dataDir.empty()) {
        if (scratch.path().empty()) {
            engine::Debug::LogError("Replay " + options.replayPath +
                                    ": cannot make a data folder to play it in");
            return 1;
        }
        engine::Paths::SetPersistentDataPath(scratch.path());
    }
    std::string error;
    std::optional<Replay> replay = ReadReplay(options.replayPath, error);
    if (!replay) {
        engine::Debug::LogError("Replay " + options.replayPath + ": " + error);
        return 1;
    }
    const std::string content = ContentHash(engine::Paths::contentPath());
    // With --record the replay is meant to be renewed for the present content, so a different
    // content hash isn't an error then. Otherwise it ends the run before any frame is played.
    const bool rerecord = !options.recordPath.empty();
    if (content != replay->contentHash && !rerecord) {
        engine::Debug::LogError("Replay " + options.replayPath +
                                " was recorded with other content (" + replay->contentHash +
                                ", now " + content + "); record it again");
        return kReplayDiverged;
    }
    // Game state kept in statics would carry over from an earlier run in this process and change
    // the outcome.
    game::ResetGameStaticsForNewRun();
    engine::Engine engine(
        std::make_unique<PlaybackClock>(replay->frameTimes, replay->frameSeconds));
    game::EngineSetup setup;
    setup.headless = true;
    setup.width = replay->width;
    setup.height = replay->height;
    setup.recordServices = false;
    setup.seed = replay->seed;
    if (!game::AddGameServices(engine, setup)) return 1;
    engine::Preferences* prefs = engine.GetService<engine::Preferences>();
    // Restores the recorded preferences before the first scene is built, so the scene starts from
    // the same values as the recorded run. Each value holds one of the three types, so one of the
    // branches at most applies.
    for (const auto& [key, value] : replay->prefs) {
        if (auto* i = std::get_if<std::int32_t>(&value)) prefs->SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) prefs->SetFloat(key, *f);
        if (auto* text = std::get_if<std::string>(&value)) prefs->SetString(key, *text);
    }
    engine.BuildSceneNow(game::kLoaderSceneIndex);
    std::size_t next = 0;
    // Events are pushed before the frame they were recorded in. With events of frames 0, 0 and 2,
    // two go in before the first frame, none before the second and one before the third. The input
    // must be ordered by frame: an event with an earlier number would hold `next` in place and
    // keep back all that follow.
    for (int frame = 0; frame < replay->frames && !engine.quitRequested(); ++frame) {
        for (; next < replay->input.size() && replay->input[next].frame == frame; ++next)
            engine::Input::Script().Push(replay->input[next].event);
        engine.RunFrame();
    }
    // Taken before Quit, at the same point as in RunGame, so both hashes describe the state right
    // after the last frame.
    const std::string outcome = OutcomeHash();
    engine.Quit();
    if (rerecord) {
        // The same input on today's game and content: a new golden outcome, said why.
        replay->contentHash = content;
        replay->outcome = outcome;
        // Without a new note the old one is kept, as are the recorded input, frame times and
        // preferences.
        if (!options.replayNote.empty()) replay->note = options.replayNote;
        if (!WriteReplay(options.recordPath, *replay, error)) {
            engine::Debug::LogError("Replay not recorded: " + error);
            return 1;
        }
        engine::Debug::Log("Replay recorded again: " + options.recordPath + " (outcome " + outcome +
                           ")");
        return 0;
    }
    if (outcome != replay->outcome) {
        engine::Debug::LogError("Replay " + options.replayPath + " diverged: it ends in " +
                                outcome + ", recorded " + replay->outcome);
        return kReplayDiverged;
    }
    engine::Debug::Log("Replay " + options.replayPath + ": " + std::to_string(replay->frames) +
                       " frames, outcome " + outcome + " as recorded");
    return 0;
}

}  // namespace

// The content path is set in every case; the early returns skip the data folder or the level load
// for modes that don't need them. A level check goes through to the end, so it too needs at least
// one playable level.
bool PrepareFolders(const Options& options, const char* executablePath) {
    engine::Paths::SetContentPath(options.contentDir.empty()
                                      ? engine::Paths::FindContentFolder(executablePath)
                                      : options.contentDir);
    // The check reads content only: it leaves no data folder behind.
    if (options.checkContent) return true;
    // A replay without --data-dir makes its own folder (PlayReplay).
    if (!options.replayPath.empty() && options.dataDir.empty()) return true;
    engine::Paths::SetPersistentDataPath(
        options.dataDir.empty() ? engine::Paths::DefaultDataFolder() : options.dataDir);
    if (!options.replayPath.empty()) return true;
    game::LevelLoadResult levels = game::LoadLevels(engine::Paths::contentPath());
    if (levels.levels.empty()) {
        engine::Debug::LogError("No playable level in " + engine::Paths::contentPath() +
                                ": nothing to play");
        return false;
    }
    // The first game scene plays these rather than reading every level file a second time.
    game::KeepLoadedLevels(engine::Paths::contentPath(), std::move(levels));
    return true;
}

// The engine owns the clock, so the pointer left in `recording` is good only while the engine
// lives, and not after a null return. It is left untouched when nothing is recorded, so the caller
// should start it at null.
std::unique_ptr<engine::Engine> BootGame(const Options& options, RecordingClock** recording) {
    std::unique_ptr<engine::Clock> clock;
    if (options.headless)
        clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    else
        clock = std::make_unique<engine::RealClock>();
    if (recording && !options.recordPath.empty()) {
        auto recorder = std::make_unique<RecordingClock>(std::move(clock));
        *recording = recorder.get();
        clock = std::move(recorder);
    }
    auto engine = std::make_unique<engine::Engine>(std::move(clock));

    if (options.development) engine::AppInfo::SetDevelopmentBuild(true);
    game::EngineSetup setup;
    setup.headless = options.headless;
    setup.width = options.width;
    setup.height = options.height;
    setup.prefsFile = engine::Paths::Data("prefs.json");
    // seedGiven decides, so an explicit seed of 0 is kept. RunGame writes the same choice into the
    // replay; the two must stay alike or the replay would start from another seed.
    setup.seed = options.seedGiven ? options.seed : 1;
    setup.autoplay = options.autoplay;
    setup.language = options.language;
    setup.screenshotPath = options.screenshotPath;
    // An explicit frame wins, then the last frame of a limited run, then frame 1. With --frames
    // 300 alone it is 300; adding --screenshot-frame 20 makes it 20.
    setup.screenshotFrame = options.screenshotFrame > 0 ? options.screenshotFrame
                                                        : (options.frames > 0 ? options.frames : 1);
    if (!game::AddGameServices(*engine, setup)) return nullptr;
    if (options.notch > 0) engine::SafeArea::SimulateNotch(static_cast<float>(options.notch));
    // Set before the loader scene is built, so the game starts from this level and not from the
    // saved one.
    if (options.startLevel > 0) game::ZavPlayerData::SetLevel(options.startLevel);
    game::RegisterWidgetsDemoScene(engine->scenes());
    engine->BuildSceneNow(options.widgetsDemo ? game::kWidgetsDemoSceneIndex
                                              : game::kLoaderSceneIndex);
    return engine;
}

// The host calls this until it returns false. A frame in which the game asks to quit still returns
// true; the next call quits the engine. With --frames 0 the first call already quits.
bool RunGameFrame(engine::Engine& engine, const Options& options) {
    if (!engine.quitRequested() &&
        (options.frames < 0 || engine::Time::frameCount() < options.frames)) {
        engine.RunFrame();
        return true;
    }
    engine.Quit();
    return false;
}

// The order of the tests decides which mode wins when several are asked for: a replay comes before
// a content check, and both before a level check.
int RunGame(const Options& options, const char* executablePath) {
    if (!PrepareFolders(options, executablePath)) return 1;
    if (!options.replayPath.empty()) return PlayReplay(options);
    if (options.checkContent) return CheckAllContent(engine::Paths::contentPath()) == 0 ? 0 : 1;

    if (options.firstLevel > 0) {
        LevelCheckOptions check;
        check.firstLevel = options.firstLevel;
        check.lastLevel = options.lastLevel;
        check.runs = options.runs;
        check.seed = options.seedGiven ? options.seed : 1;
        std::string error;
        auto rows = RunLevelCheck(
            check,
            [](const LevelRun& row) {
                std::printf("%s\n", FormatLevelRun(row).c_str());
                // Shows each run as soon as it ends, even when the output goes to a pipe or file
                // and is buffered.
                std::fflush(stdout);
            },
            &error);
        if (!error.empty()) {
            engine::Debug::LogError("Level check stopped: " + error);
            return 1;
        }
        bool allWon = false;
        std::printf("%s\n", SummariseLevelCheck(rows, &allWon).c_str());
        // A level that was never won gives 1, the same code as a check that had to stop.
        return allWon ? 0 : 1;
    }

    // Stays null unless --record was given, and serves below as the test for recording.
    RecordingClock* recordingClock = nullptr;
    std::unique_ptr<engine::Engine> engine = BootGame(options, &recordingClock);
    if (!engine) return 1;
    // Shared with the subscriber, so the flag stays valid for as long as the subscription is held.
    auto screenshotWritten = std::make_shared<bool>(false);
    if (auto* render = engine->GetService<engine::RenderService>())
        render->OnFrameCaptured.Subscribe(
            [screenshotWritten](const std::string&) { *screenshotWritten = true; });
    Replay replay;
    if (recordingClock) {
        // The starting state is noted after booting and before the first frame; PlayReplay sets
        // the same values up again before it plays.
        replay.contentHash = ContentHash(engine::Paths::contentPath());
        replay.seed = options.seedGiven ? options.seed : 1;
        replay.width = options.width;
        replay.height = options.height;
        replay.prefs = engine->GetService<engine::Preferences>()->values();
        replay.note = options.replayNote;
    }
    while (!engine->quitRequested()) {
        if (options.frames >= 0 && engine::Time::frameCount() >= options.frames) break;
        engine->RunFrame();
        if (!recordingClock) continue;
        // Input is read after the frame has run and gets that frame's number, counted before the
        // increment. PlayReplay pushes it back just before running the frame with that number.
        for (const engine::InputEvent& event : engine::Engine::Find<engine::Input>()->frameInput())
            replay.input.push_back({replay.frames, event});
        ++replay.frames;
    }
    if (recordingClock) {
        replay.outcome = OutcomeHash();
        const std::vector<double>& times = recordingClock->frameTimes();
        if (!times.empty()) replay.frameSeconds = times.front();
        // When all frames took exactly the same time, that one number is enough and the list stays
        // empty. A single differing frame makes the whole list be stored. Exact comparison is
        // intended: nearly equal times would not play back the same.
        bool steady = std::all_of(times.begin(), times.end(),
                                  [&](double t) { return t == replay.frameSeconds; });
        if (!steady) replay.frameTimes = times;
    }
    engine->Quit();
    if (recordingClock) {
        std::string error;
        if (!WriteReplay(options.recordPath, replay, error)) {
            engine::Debug::LogError("Replay not recorded: " + error);
            return 1;
        }
        engine::Debug::Log("Replay recorded: " + options.recordPath + " (" +
                           std::to_string(replay.frames) + " frames, outcome " + replay.outcome +
                           ")");
    }
    // If the game quits before the chosen frame is reached, no capture arrives, and the run fails
    // even though the game itself ended normally.
    if (!options.screenshotPath.empty() && !*screenshotWritten) {
        engine::Debug::LogError("Screenshot " + options.screenshotPath + " was not written");
        return 1;
    }
    return 0;
}

}  // namespace app
