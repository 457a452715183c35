#pragma once
#include "engine/core/Math.h"

namespace engine {

// Nine positions in a rectangle: for a label's alignment and a layout group's child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 across (left to right) and up (bottom to top).
inline Vector2 AnchorFraction(TextAnchor anchor) {
    int i = int(anchor);
    float x = float(i % 3) * 0.5f;
    float y = 1.0f - float(i / 3) * 0.5f;
    return {x, y};
}

}  // namespace engine
