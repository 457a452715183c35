// Plays a level in a real window and writes pictures of the lives on the HUD: the full hearts
// at the start, the red flash a moment after a life and a half is lost, and the hearts once
// they have settled.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_lives_capture --width 1080 --height 2340
//       --out /tmp/shots/tall
// writes /tmp/shots/tall-hearts.png, -danger.png and -hearts-lost.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderService.h"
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
    int level = 10;
    std::string out = "lives";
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
        else if (flag == "--level")
            o.level = std::atoi(value.c_str());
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
        std::fprintf(
            stderr,
            "usage: %s [--width PX] [--height PX] [--notch PX] [--level N] [--out PREFIX]\n",
            argv[0]);
        return 2;
    }
    const std::string data = (std::filesystem::temp_directory_path() / "ballfall-lives").string();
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
    if (!game::AddGameServices(engine, setup)) return 1;
    engine.BuildSceneNow(game::kGameSceneIndex);
    game::ZavPlayerData::SetLevel(options.level);
    engine.RunForSeconds(1.0);
    game::ZavGameManager::Instance->StartLevel();
    engine.RunForSeconds(3.0);
    Capture(engine, options.out + "-hearts.png");

    game::ZavPlayerData::SetLives(1.5f);
    engine.RunForSeconds(0.1);
    Capture(engine, options.out + "-danger.png");
    engine.RunForSeconds(1.6);
    Capture(engine, options.out + "-hearts-lost.png");
    engine.Quit();
    std::filesystem::remove_all(data);
    return 0;
}
