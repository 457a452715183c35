// Plays a level in a real window and writes pictures of the lives on the HUD: the full hearts
// at the start, the red flash a moment after a life and a half is lost, and the hearts once
// they have settled.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_lives_capture --width 1080 --height 2340
//       --out /tmp/shots/tall
// writes /tmp/shots/tall-hearts.png, -danger.png and -hearts-lost.png.
#include <string>

#include "CaptureWindow.h"
#include "engine/core/Engine.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"

namespace {}  // namespace

int main(int argc, char** argv) {
    game::capture::Options options;
    options.level = 10;
    options.out = "lives";
    if (!game::capture::ParseOptions(argc, argv, options)) return 2;
    game::capture::CaptureWindow window(options, "ballfall-lives");
    if (!window.ok()) return 1;
    engine::Engine& engine = window.engine();
    game::ZavPlayerData::SetLevel(options.level);
    engine.RunForSeconds(1.0);
    game::ZavGameManager::Instance->StartLevel();
    engine.RunForSeconds(3.0);
    window.Capture(options.out + "-hearts.png");

    game::ZavPlayerData::SetLives(1.5f);
    engine.RunForSeconds(0.1);
    window.Capture(options.out + "-danger.png");
    engine.RunForSeconds(1.6);
    window.Capture(options.out + "-hearts-lost.png");
    return 0;
}
