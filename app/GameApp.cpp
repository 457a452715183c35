#include "app/GameApp.h"

#include <cstdio>

#include "app/LevelCheck.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Paths.h"
#include "engine/ui/SafeArea.h"
#include "game/levels/ContentCheck.h"
#include "game/levels/LevelLoader.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

namespace app {

int RunGame(const Options& options, const char* executablePath) {
    engine::Paths::SetPersistentDataPath(
        options.dataDir.empty() ? engine::Paths::DefaultDataFolder() : options.dataDir);
    engine::Paths::SetContentPath(options.contentDir.empty()
                                      ? engine::Paths::FindContentFolder(executablePath)
                                      : options.contentDir);
    if (options.checkContent) return game::CheckContent(engine::Paths::contentPath()) == 0 ? 0 : 1;
    if (game::LoadLevels(engine::Paths::contentPath()).levels.empty()) {
        engine::Debug::LogError("No playable level in " + engine::Paths::contentPath() +
                                ": nothing to play");
        return 1;
    }

    if (options.firstLevel > 0) {
        LevelCheckOptions check;
        check.firstLevel = options.firstLevel;
        check.lastLevel = options.lastLevel;
        check.runs = options.runs;
        check.seed = options.seedGiven ? options.seed : 1;
        auto rows = RunLevelCheck(check, [](const LevelRun& row) {
            std::printf("%s\n", FormatLevelRun(row).c_str());
            std::fflush(stdout);
        });
        bool allWon = false;
        std::printf("%s\n", SummariseLevelCheck(rows, &allWon).c_str());
        return allWon ? 0 : 1;
    }

    std::unique_ptr<engine::Clock> clock;
    if (options.headless)
        clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    else
        clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(std::move(clock));

    if (options.development) engine::AppInfo::SetDevelopmentBuild(true);
    game::EngineSetup setup;
    setup.headless = options.headless;
    setup.width = options.width;
    setup.height = options.height;
    setup.prefsFile = engine::Paths::Data("prefs.json");
    setup.seed = options.seedGiven ? options.seed : 1;
    setup.autoplay = options.autoplay;
    setup.screenshotPath = options.screenshotPath;
    setup.screenshotFrame = options.screenshotFrame > 0 ? options.screenshotFrame
                                                        : (options.frames > 0 ? options.frames : 1);
    if (!game::AddGameServices(engine, setup)) return 1;
    if (options.notch > 0) engine::SafeArea::SimulateNotch(static_cast<float>(options.notch));
    engine.BuildSceneNow(game::kLoaderSceneIndex);

    while (!engine.quitRequested()) {
        if (options.frames >= 0 && engine::Time::frameCount() >= options.frames) break;
        engine.RunFrame();
    }
    engine.Quit();
    return 0;
}

}  // namespace app
