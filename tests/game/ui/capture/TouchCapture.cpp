// Pictures of what a player touches, in a real window (run it under xvfb-run); not a test:
// the HUD on the tall levels 20 and 60, the last move's badge, the "Leave this level?" card,
// the name field with a typed name and a new player's place on the board.
//
//   xvfb-run -a -s "-screen 0 1280x2400x24" game_touch_capture --width 390 --height 844
//       --out /tmp/shots/phone
// writes /tmp/shots/phone-level20.png, -level60.png, -last-move.png, -leave.png, -name.png
// and -rank-new.png.
#include <string>

#include "CaptureWindow.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/leaderboard/EditNameScript.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "game/leaderboard/LeaderBoardScript.h"
#include "game/ui/ButtonMethods.h"

namespace {

void PlayLevel(engine::Engine& engine, int level) {
    game::ZavGameManager* manager = game::ZavGameManager::Instance.Get();
    manager->GoToMainMenu();
    engine.RunFrames(2);
    game::ZavPlayerData::SetLevel(level);
    manager->StartLevel();
    engine.RunForSeconds(2.5);
}

}  // namespace

int main(int argc, char** argv) {
    game::capture::Options options;
    options.out = "touch";
    if (!game::capture::ParseOptions(argc, argv, options)) return 2;
    game::capture::CaptureWindow window(options, "ballfall-touch-shots");
    if (!window.ok()) return 1;
    engine::Engine& engine = window.engine();
    engine.RunForSeconds(0.5);
    game::ZavPlayerData::score = 0;

    PlayLevel(engine, 20);
    window.Capture(options.out + "-level20.png");
    PlayLevel(engine, 60);
    window.Capture(options.out + "-level60.png");

    // The last move: spend all but one.
    PlayLevel(engine, 4);
    while (game::LevelManager::Instance->moveCounter > 1)
        game::LevelManager::Instance->UpdateMoveCounter();
    engine.RunForSeconds(0.3);
    window.Capture(options.out + "-last-move.png");

    auto* buttons = engine.scenes().activeScene()->FindObjectsOfType<game::ButtonMethods>()[0];
    buttons->OnClickLeaveLevel();
    engine.RunForSeconds(0.7);
    window.Capture(options.out + "-leave.png");
    game::ZavGameManager::Instance->GoToMainMenu();
    engine.RunForSeconds(0.8);

    // A new player opens the board and types a name.
    game::LeaderBoardExampleScreen::Instance()->Open(0, 0);
    engine.RunForSeconds(1.0);
    window.Capture(options.out + "-rank-new.png");
    game::LeaderBoardScript* board = game::LeaderBoardExampleScreen::Instance()->leaderBoard.Get();
    auto* editor = board->GetComponent<game::EditNameScript>();
    editor->StartEdit();
    engine::Input::Script().Type("Kim");
    engine.RunFrames(2);
    window.Capture(options.out + "-name.png");
    return 0;
}
