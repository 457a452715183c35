/*
 * Places a value within an interval and turns a direction into degrees, without keeping state.
 */
#include "game/geometry/ZavMath.h"

#include <algorithm>
#include <cmath>

namespace game {

float ZavMath::ProgressInterval(float value, float min, float max) {
    if (min == max) return 1;
    float r = (value - min) / (max - min);
    if (r < 0) return 0;
    return std::min(r, 1.0f);
}

float ZavMath::GetAngle(float dx, float dy, bool upIsZero) {
    float angle;
    if (dx == 0) {
        // Avoids dividing by dx; a zero vector also lands here and gives 270.
        angle = dy > 0 ? 90.0f : 270.0f;
    } else {
        angle = std::atan(dy / dx) * 57.29578f;
        if (dx < 0) {
            // atan covers only the right half: (-1, 1) gives -45, turned to 135.
            angle += 180;
        } else if (dy < 0) {
            angle += 360;
            // A tiny negative angle rounds up to 360 in float: that direction is 0.
            if (angle >= 360) angle = 0;
        }
    }
    return upIsZero ? 90 - angle : angle;
}

}  // namespace game
