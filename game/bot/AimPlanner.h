#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/levels/BallType.h"

namespace game {

class Ball;

// A pointer position for the next shot and what the aim line would show for it.
struct AimChoice {
    engine::Vector2 pointer{0, 0};  // screen pixels
    engine::Vector3 direction{0, 0, 0};
    engine::Vector3 lineEnd{0, 0, 0};  // where the aim line ends
    int score = -1;                    // the size of the same-colour group it reaches, or 0
};

// What a player sees and works out before a shot: the aim the shooter would take for a pointer
// position (angle aim low on the screen, direct aim over the heap), the first thing along it,
// and how big a group of the ball's colour that first hit belongs to.
class AimPlanner {
public:
    // The shooter's own aim rule for a pointer at `pointer` with the ball at `ballPosition`.
    static engine::Vector3 AimFor(engine::Vector2 pointer, const engine::Vector3& ballPosition,
                                  float previousZ);
    // The aim line's first hit for `direction`, from the shooter at `shooterPosition`.
    static std::optional<engine::Vector3> LineEnd(const engine::Vector3& shooterPosition,
                                                  const engine::Vector3& direction, Ball** hitBall);
    // The group of `colour` connected to `ball` (first ring 1.5, then 1 unit), as the chain
    // search would find it.
    static int GroupSize(Ball* ball, BallType colour);
    // Sweeps angle aims across the screen and direct aims at the visible heap balls.
    static AimChoice Choose(const Ball& shotBall, const engine::Vector3& shooterPosition,
                            int angleSteps = 28);
};

}  // namespace game
