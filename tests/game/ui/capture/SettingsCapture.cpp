// Pictures of the settings, the admin screen, the tutorial hand on level 1 and a level with the
// colour symbols on, in a real window (run it under xvfb-run); not a test.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_settings_capture --width 1080
//       --height 2340 --notch 110 --out /tmp/shots/tall
// writes /tmp/shots/tall-hand.png, -hand-drag.png, -settings.png, -admin.png and -symbols.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderService.h"
#include "engine/ui/SafeArea.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/SettingsScreen.h"

namespace {

struct Options {
    int width = 540;
    int height = 960;
    float notch = 0;
    std::string out = "settings";
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--width")
            o.width = std::atoi(value.c_str());
        else if (flag == "--height")
            o.height = std::atoi(value.c_str());
        else if (flag == "--notch")
            o.notch = float(std::atof(value.c_str()));
        else if (flag == "--out")
            o.out = value;
        else
            return false;
    }
    return o.width > 0 && o.height > 0;
}

void Capture(engine::Engine& engine, const std::string& path) {
    engine::Engine::Find<engine::RenderService>()->CaptureFrame(path);
    engine.RunFrame();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--width PX] [--height PX] [--notch PX] [--out PREFIX]\n",
                     argv[0]);
        return 2;
    }
    const std::string data =
        (std::filesystem::temp_directory_path() / "ballfall-settings-shots").string();
    std::filesystem::remove_all(data);
    engine::Paths::SetPersistentDataPath(data);
    engine::Paths::SetContentPath(std::string(BALLFALL_SOURCE_DIR) + "/content");
    engine::AppInfo::SetDevelopmentBuild(true);  // the admin button shows
    if (options.notch > 0) engine::SafeArea::SimulateNotch(options.notch);

    engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    game::EngineSetup setup;
    setup.headless = false;
    setup.hiddenWindow = true;
    setup.width = options.width;
    setup.height = options.height;
    setup.recordServices = false;
    if (!game::AddGameServices(engine, setup)) return 1;
    engine.BuildSceneNow(game::kGameSceneIndex);
    engine.RunForSeconds(0.5);

    // Level 1 on a fresh install: the hand shows the first shot.
    game::ZavGameManager::Instance->StartLevel();
    engine.RunForSeconds(3.4);
    Capture(engine, options.out + "-hand.png");
    engine.RunForSeconds(0.9);
    Capture(engine, options.out + "-hand-drag.png");

    game::SettingsScreen::Instance()->Show();
    engine.RunFrames(72);  // the level is paused: the backdrop fades in on real time
    Capture(engine, options.out + "-settings.png");

    game::SettingsScreen::Instance()->AdminButtonTapped();
    engine.RunFrames(72);
    Capture(engine, options.out + "-admin.png");

    game::SettingsScreen::Instance()->Close();
    game::SettingsScreen::Instance()->SetSymbolsOn(true);
    game::ZavPlayerData::SetLevel(8);  // three colours
    game::ZavGameManager::Instance->RestartLevel();
    game::ZavGameManager::Instance->StartLevel();
    engine.RunForSeconds(2.5);
    Capture(engine, options.out + "-symbols.png");

    engine.Quit();
    std::filesystem::remove_all(data);
    return 0;
}
