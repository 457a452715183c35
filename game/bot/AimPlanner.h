#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace game {

class Ball;

// A pointer position for the next shot and what the aim line would show for it.
struct AimChoice {
    engine::Vector2 pointer{0, 0};  // screen pixels
    engine::Vector3 direction{0, 0, 0};
    engine::Vector3 lineEnd{0, 0, 0};  // where the aim line ends
    int score = -1;                    // how many balls the shot clears, or 0 for a plough
};

// What a player sees and works out before a shot: the shooter's own aim for a pointer position
// (angle aim low on the screen, direct aim over the heap), the shot preview the aim line shows
// for it, and the chain the ball manager would clear where the shot stops.
class AimPlanner {
public:
    // Sweeps angle aims across the screen and direct aims at the visible heap balls, leaving
    // out pointers near `avoid` (presses the UI took).
    static AimChoice Choose(const Ball& shotBall, const engine::Vector3& shooterPosition,
                            int angleSteps = 28, const std::vector<engine::Vector2>& avoid = {});
};

}  // namespace game
