#pragma once

namespace game {

// Small angle and interval helpers.
class ZavMath {
public:
    // Where value lies between min and max, clamped to [0, 1]; 1 when the interval is empty.
    static float ProgressInterval(float value, float min, float max);
    // The direction (dx, dy) in degrees, counter-clockwise from +x, in [0, 360); with
    // upIsZero, 90 minus that (so straight up is 0 and angles grow clockwise).
    static float GetAngle(float dx, float dy, bool upIsZero);
};

}  // namespace game
