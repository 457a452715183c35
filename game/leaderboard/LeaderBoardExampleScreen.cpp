/*
 * Hosts the leaderboard as a screen. Open stores the score range and calls Show, which hands that
 * range to the board and starts its count. The score is noted at each level start for later use.
 */
#include "game/leaderboard/LeaderBoardExampleScreen.h"

#include "game/core/ZavPlayerData.h"
#include "game/data/LeaderboardDB.h"
#include "game/leaderboard/LeaderBoardScript.h"

namespace game {

void LeaderBoardExampleScreen::SetupScreen() {
    ScreenScript<LeaderBoardExampleScreen>::SetupScreen();
    if (Instance() != this || databaseReady_) return;
    // Built only for what its constructor does; the flag keeps later set-ups from repeating it.
    LeaderboardDB board;  // prepares the working copy and opens it
    databaseReady_ = true;
}

void LeaderBoardExampleScreen::Start() {
    Listen(ZavGameManager::OnLevelStart, [] { scoreAtLevelStart = ZavPlayerData::score; });
}

void LeaderBoardExampleScreen::Open(int from, int to) {
    fromScore = from;
    toScore = to;
    Show();
}

void LeaderBoardExampleScreen::Show() {
    ScreenScript<LeaderBoardExampleScreen>::Show();
    if (LeaderBoardScript* board = leaderBoard.Get()) {
        board->Show(fromScore, toScore);
        board->Count([] {});
    }
}

void LeaderBoardExampleScreen::Hide() {
    if (LeaderBoardScript* board = leaderBoard.Get()) board->Stop();
    ScreenScript<LeaderBoardExampleScreen>::Hide();
}

}  // namespace game
