// Pictures of the screens with the most words, in one language, in a real window (run it under
// xvfb-run); not a test.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_languages_capture --lang ru --width 360
//       --height 640 --out /tmp/shots/ru-360x640
// writes -settings.png, -play.png (one move left), -fail.png, -board.png and -lost.png.
#include "CaptureWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/MoveCounter.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LevelFailedScreen.h"
#include "game/ui/SettingsScreen.h"
#include "game/widgets/SaveWarningNotice.h"

int main(int argc, char** argv) {
    game::capture::Options options;
    options.out = "languages";
    if (!game::capture::ParseOptions(argc, argv, options)) return 2;
    game::capture::CaptureWindow window(options, "ballfall-language-shots");
    if (!window.ok()) return 1;
    engine::Engine& engine = window.engine();
    game::ZavPlayerData::SetLevel(options.level);
    engine.RunForSeconds(1.0);

    game::SettingsScreen::Instance()->Show();
    engine.RunFrames(72);
    window.Capture(options.out + "-settings.png");
    game::SettingsScreen::Instance()->Close();

    game::ZavGameManager::Instance->StartLevel();
    engine.RunForSeconds(3.0);
    // One move left, and saving failing, to show the word in its "one" form and the notice.
    if (game::MoveCounter* counter = game::GameScreen::Instance()->MoveCounter.Get())
        counter->Setup({1, false});
    if (auto* notice = engine.scenes().activeScene()->FindObjectOfType<game::SaveWarningNotice>()) {
        notice->notice->SetActive(true);
        notice->SetEnabled(false);
    }
    engine.RunFrames(2);
    window.Capture(options.out + "-play.png");

    game::ZavGameManager::Instance->LevelFailed();
    engine.RunForSeconds(3.2);
    window.Capture(options.out + "-fail.png");

    game::ZavPlayerData::score = 35286;
    game::LeaderBoardExampleScreen::Instance()->Open(35286, 35286);
    engine.RunForSeconds(3.0);
    window.Capture(options.out + "-board.png");
    game::LeaderBoardExampleScreen::Instance()->Hide();

    game::ZavGameManager::Instance->StartLevel();
    engine.RunForSeconds(1.0);
    game::LevelFailedScreen::Instance()->Show();
    engine.RunForSeconds(2.0);
    window.Capture(options.out + "-lost.png");
    return 0;
}
