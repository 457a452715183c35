// Plays the screens of the game loop in a real window and writes a picture of each:
// start screen, a level in play, the win screen and the fail screen.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_screens_capture --width 1080
//       --height 2340 --notch 90 --out /tmp/shots/tall
// writes /tmp/shots/tall-start.png, -play.png, -aim-plough.png, -aim-match.png, -clear.png,
// -win.png and -fail.png.
#include <cstdio>
#include <optional>
#include <string>

#include "CaptureWindow.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"

namespace {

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
void CaptureShots(game::capture::CaptureWindow& window, const std::string& out) {
    engine::Engine& engine = window.engine();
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
        window.Capture(out + "-aim-plough.png");
        Aim(engine, *match);
        window.Capture(out + "-aim-match.png");
        engine::Input::Script().Release(*match);
        engine.RunForSeconds(0.45);
        window.Capture(out + "-clear.png");
        engine.RunForSeconds(2.5);
        return;
    }
    std::fprintf(stderr, "no ball offered both a matching and a ploughing aim\n");
}

}  // namespace

int main(int argc, char** argv) {
    game::capture::Options options;
    options.out = "screens";
    if (!game::capture::ParseOptions(argc, argv, options)) return 2;
    game::capture::CaptureWindow window(options, "ballfall-screens");
    if (!window.ok()) return 1;
    engine::Engine& engine = window.engine();
    game::ZavPlayerData::SetLevel(options.level);
    engine.RunForSeconds(1.6);
    window.Capture(options.out + "-start.png");

    const engine::Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    Tap(engine, centre);
    if (!game::ZavGameManager::Instance->isPlaying()) {
        std::fprintf(stderr, "the tap on the start screen did not start the level\n");
        game::ZavGameManager::Instance->StartLevel();
    }
    engine.RunForSeconds(3.0);
    window.Capture(options.out + "-play.png");
    CaptureShots(window, options.out);

    game::ZavGameManager::Instance->LevelCompleted();
    engine.RunForSeconds(1.6);
    window.Capture(options.out + "-win.png");

    Tap(engine, centre);
    engine.RunForSeconds(1.0);
    game::ZavGameManager::Instance->LevelFailed();
    engine.RunForSeconds(3.2);
    window.Capture(options.out + "-fail.png");
    return 0;
}
