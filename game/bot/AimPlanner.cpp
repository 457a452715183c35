/*
 * Runs a whole AimSearch within one call: Advance gets the largest int as its limit, then best()
 * supplies the choice.
 */
#include "game/bot/AimPlanner.h"

#include <limits>

#include "game/bot/AimSearch.h"

namespace game {

AimChoice AimPlanner::Choose(const Ball& shotBall, const engine::Vector3& shooterPosition,
                             int angleSteps, const std::vector<engine::Vector2>& avoid) {
    AimSearch search;
    search.Begin(shotBall, shooterPosition, angleSteps, avoid);
    search.Advance(std::numeric_limits<int>::max());
    return search.best();
}

}  // namespace game
