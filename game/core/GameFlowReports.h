#pragma once

namespace game {

// What the game manager reports of a level to analytics and to the publisher SDK.
struct GameFlowReports {
    static void LevelStarted(int level);
    static void LevelCompleted(int level);
    static void LevelFailed(int level);
};

}  // namespace game
