#include "game/core/GameFlowReports.h"

namespace game {

// The analytics manager and the publisher SDK join here once they exist; until then a level
// report goes nowhere.
void GameFlowReports::LevelStarted(int) {}
void GameFlowReports::LevelCompleted(int) {}
void GameFlowReports::LevelFailed(int) {}

}  // namespace game
