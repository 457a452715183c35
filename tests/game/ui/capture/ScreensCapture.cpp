// Plays the screens of the game loop in a real window and writes a picture of each:
// start screen, a level in play, the win screen and the fail screen.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_screens_capture --width 1080
//       --height 2340 --notch 90 --out /tmp/shots/tall
// writes /tmp/shots/tall-start.png, -play.png, -aim-plough.png, -aim-match.png, -clear.png,
// -win.png and -fail.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/SafeArea.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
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
    engine::Engine::Find<engine::RenderService>()->CaptureFrame(path);
    engine.RunFrame();
}

void Tap(engine::Engine& engine, engine::Vector2 at) {
    engine::Input::Script().Press(at);
    engine.RunFrame();
    engine::Input::Script().Release(at);
    engine.RunFrame();
}

// Holds the pointer at `at` for a few frames, so the shooter aims and draws its line there.
void Aim(engine::Engine& engine, engine::Vector2 at) {
    engine::Input::Script().Press(at);
    engine.RunFrame();
    for (int i = 0; i < 3; ++i) {
        engine::Input::Script().MoveTo(at);
        engine.RunFrame();
    }
}

// An aim along the bottom of the screen whose shot will touch a ball of its own colour
// (`matching`) or plough into another.
std::optional<engine::Vector2> FindAim(bool matching) {
    game::BallShooter* shooter = game::BallManager::Instance->ballShooter.Get();
    game::Ball* ball = shooter ? shooter->currentBall.Get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!ball || !camera) return std::nullopt;
    const float y = camera->WorldToScreenPoint(game::BallShooter::shooterPos).y;
    for (int i = 0; i <= 60; ++i) {
        engine::Vector2 pointer{engine::Screen::width() * (0.2f + 0.6f * i / 60.0f), y};
        auto preview = game::BallShooter::PreviewShot(
            *ball, game::BallShooter::shooterPos,
            game::BallShooter::AimFor(pointer, ball->transform()->position(), {0, 0, 0}));
        if (preview && preview->touched && preview->matches == matching) return pointer;
    }
    return std::nullopt;
}

// The aim line at a ball that matches and at one that does not, then the clear of a match.
void CaptureShots(engine::Engine& engine, const std::string& out) {
    for (int shot = 0; shot < 6; ++shot) {
        engine.RunForSeconds(1.0);
        auto match = FindAim(true);
        auto plough = FindAim(false);
        if (!match || !plough) {
            // This ball has no choice of both: shoot it where it matches (or anywhere) and wait.
            engine::Vector2 at = match ? *match : plough ? *plough : engine::Vector2{1, 1};
            Aim(engine, at);
            engine::Input::Script().Release(at);
            engine.RunFrame();
            continue;
        }
        Aim(engine, *plough);
        Capture(engine, out + "-aim-plough.png");
        Aim(engine, *match);
        Capture(engine, out + "-aim-match.png");
        engine::Input::Script().Release(*match);
        engine.RunForSeconds(0.45);
        Capture(engine, out + "-clear.png");
        engine.RunForSeconds(2.5);
        return;
    }
    std::fprintf(stderr, "no ball offered both a matching and a ploughing aim\n");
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
    CaptureShots(engine, options.out);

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
