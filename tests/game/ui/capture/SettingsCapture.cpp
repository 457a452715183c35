// Pictures of the settings, the admin screen, the tutorial hand on level 1 and a level with the
// colour symbols on, in a real window (run it under xvfb-run); not a test.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_settings_capture --width 1080
//       --height 2340 --notch 110 --out /tmp/shots/tall
// writes /tmp/shots/tall-hand.png, -hand-drag.png, -settings.png, -admin.png and -symbols.png.
#include <string>

#include "CaptureWindow.h"
#include "engine/core/Engine.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/SettingsScreen.h"

namespace {}  // namespace

int main(int argc, char** argv) {
    game::capture::Options options;
    options.out = "settings";
    if (!game::capture::ParseOptions(argc, argv, options)) return 2;
    game::capture::CaptureWindow window(options, "ballfall-settings-shots", true);
    if (!window.ok()) return 1;
    engine::Engine& engine = window.engine();
    engine.RunForSeconds(0.5);

    // Level 1 on a fresh install: the hand shows the first shot.
    game::ZavGameManager::Instance->StartLevel();
    engine.RunForSeconds(3.4);
    window.Capture(options.out + "-hand.png");
    engine.RunForSeconds(0.9);
    window.Capture(options.out + "-hand-drag.png");

    game::SettingsScreen::Instance()->Show();
    engine.RunFrames(72);  // the level is paused: the backdrop fades in on real time
    window.Capture(options.out + "-settings.png");

    game::SettingsScreen::Instance()->AdminButtonTapped();
    engine.RunFrames(72);
    window.Capture(options.out + "-admin.png");

    game::SettingsScreen::Instance()->Close();
    game::SettingsScreen::Instance()->SetSymbolsOn(true);
    game::ZavPlayerData::SetLevel(8);  // three colours
    game::ZavGameManager::Instance->RestartLevel();
    game::ZavGameManager::Instance->StartLevel();
    engine.RunForSeconds(2.5);
    window.Capture(options.out + "-symbols.png");

    return 0;
}
