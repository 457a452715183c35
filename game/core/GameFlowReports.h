#pragma once

namespace game {

// What the game manager reports of a level to analytics and to the publisher SDK.
// A replay (a won level played again) goes to the publisher SDK as such and to analytics as
// its own events, so it counts neither as progress nor as a first try.
struct GameFlowReports {
    static void LevelStarted(int level, bool replay = false);
    static void LevelCompleted(int level, bool replay = false);
    static void LevelFailed(int level, bool replay = false);
};

}  // namespace game
