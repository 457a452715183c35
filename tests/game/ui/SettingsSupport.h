#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

namespace game::testing {

// The shipped game, headless, with its preferences in a file that outlives one run of the
// program, so a test can quit and start it again. Optionally with the real mixer rendering
// into memory.
class SettingsProgram {
public:
    explicit SettingsProgram(const std::string& dataDir, int loopbackRate = 0) {
        engine::Paths::SetPersistentDataPath(dataDir);
        engine::Paths::SetContentPath(std::string(BALLFALL_SOURCE_DIR) + "/content");
        ResetGameStaticsForNewRun();
        engine_ =
            std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        EngineSetup setup;
        setup.headless = true;
        setup.recordServices = false;
        setup.prefsFile = engine::Paths::Data("prefs.json");
        setup.loopbackAudioRate = loopbackRate;
        AddGameServices(*engine_, setup);
        engine_->BuildSceneNow(kGameSceneIndex);
        engine_->RunFrame();
    }
    ~SettingsProgram() {
        engine_->Quit();
        engine_.reset();
        ResetGameStaticsForNewRun();
    }
    engine::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<engine::Engine> engine_;
};

// A fresh data folder for one test, removed again at the end.
struct TempDataDir {
    explicit TempDataDir(const std::string& name)
        : path((std::filesystem::temp_directory_path() /
                ("ballfall-" + name + "-" + std::to_string(::getpid())))
                   .string()) {
        std::filesystem::remove_all(path);
    }
    ~TempDataDir() { std::filesystem::remove_all(path); }
    std::string path;
};

}  // namespace game::testing
