#pragma once
#include "engine/core/Ref.h"
#include "game/ui/ScreenScript.h"

namespace game {

class LeaderBoardScript;

// The leaderboard screen: the board at the player's standing, with the climb from the score
// it was opened with to the player's score now. Opened from the win card (the climb of the
// level just won) and from the start screen (the board at rest); it lists no game state.
class LeaderBoardExampleScreen
    : public engine::ComponentOf<LeaderBoardExampleScreen, ScreenScript<LeaderBoardExampleScreen>> {
public:
    engine::Ref<LeaderBoardScript> leaderBoard;
    int fromScore = 0;
    int toScore = 0;

    void SetupScreen() override;
    void Show() override;
    void Hide() override;
    // Shows the board climbing from `from` to `to`.
    void Open(int from, int to);
    // The player's score when the current level started: the climb a won level shows.
    void Start() override;

    static inline int scoreAtLevelStart = 0;

private:
    bool databaseReady_ = false;
};

}  // namespace game
