// Plays the screens of the game loop in a real window and writes a picture of each:
// start screen, a level in play, the win screen and the fail screen.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_screens_capture --width 1080
//       --height 2340 --notch 90 --out /tmp/shots/tall
// writes /tmp/shots/tall-start.png, -play.png, -win.png and -fail.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/SafeArea.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/scenes/EngineSetup.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Options {
    int width = 540;
    int height = 960;
    float notch = 0;
    int level = 1;
    std::string out = "screens";
    std::string language = "en";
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
        else if (flag == "--level")
            o.level = std::atoi(value.c_str());
        else if (flag == "--lang")
            o.language = value;
        else
            return false;
    }
    return o.width > 0 && o.height > 0;
}

void Capture(engine::Engine& engine, const std::string& path) {
    engine::RenderService::Current()->CaptureFrame(path);
    engine.RunFrame();
}

void Tap(engine::Engine& engine, engine::Vector2 at) {
    engine::Input::Script().Press(at);
    engine.RunFrame();
    engine::Input::Script().Release(at);
    engine.RunFrame();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--width PX] [--height PX] [--notch PX] [--level N] [--lang CODE] "
                     "[--out PREFIX]\n",
                     argv[0]);
        return 2;
    }
    const std::string data = (std::filesystem::temp_directory_path() / "ballfall-screens").string();
    std::filesystem::remove_all(data);
    engine::Paths::SetPersistentDataPath(data);
    engine::Paths::SetContentPath(std::string(BALLFALL_SOURCE_DIR) + "/content");
    if (options.notch > 0) engine::SafeArea::SimulateNotch(options.notch);

    engine::Engine engine(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    game::EngineSetup setup;
    setup.headless = false;
    setup.hiddenWindow = true;
    setup.width = options.width;
    setup.height = options.height;
    setup.recordServices = false;
    setup.language = options.language;
    if (!game::AddGameServices(engine, setup)) return 1;
    engine.BuildSceneNow(game::kGameSceneIndex);
    game::ZavPlayerData::SetLevel(options.level);
    engine.RunForSeconds(1.6);
    Capture(engine, options.out + "-start.png");

    const engine::Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    Tap(engine, centre);
    if (!game::ZavGameManager::Instance->isPlaying()) {
        std::fprintf(stderr, "the tap on the start screen did not start the level\n");
        game::ZavGameManager::Instance->StartLevel();
    }
    engine.RunForSeconds(3.0);
    Capture(engine, options.out + "-play.png");

    game::ZavGameManager::Instance->LevelCompleted();
    engine.RunForSeconds(1.6);
    Capture(engine, options.out + "-win.png");

    Tap(engine, centre);
    engine.RunForSeconds(1.0);
    game::ZavGameManager::Instance->LevelFailed();
    engine.RunForSeconds(3.2);
    Capture(engine, options.out + "-fail.png");
    engine.Quit();
    std::filesystem::remove_all(data);
    return 0;
}
