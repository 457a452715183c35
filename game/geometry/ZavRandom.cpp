#include "game/geometry/ZavRandom.h"

#include <cmath>

namespace game {

std::uint32_t ZavRandom::Generate() {
    std::uint32_t product = seed * 16807u;  // wraps, by design
    seed = product % 2147483647u;
    // 0 would repeat for ever; the wrap leads there from a few states (868985321, 1737970642).
    if (seed == 0) seed = 1;
    return seed;
}

float ZavRandom::NextDouble() {
    float r = static_cast<float>(Generate()) * (1.0f / 2147483648.0f);
    // States within 64 of 2^31 round to 1.0 in float; keep the result below 1 so that
    // Range(0, count, false) can never index one past the end.
    if (r >= 1.0f) r = std::nextafter(1.0f, 0.0f);
    return r;
}

int ZavRandom::Range(int min, int max, bool include) {
    double width = static_cast<double>(max) - static_cast<double>(min) + (include ? 1 : 0);
    return static_cast<int>(min + std::floor(static_cast<double>(NextDouble()) * width));
}

float ZavRandom::Range(float min, float max, bool include) {
    return min + NextDouble() * (max - min + (include ? 1 : 0));
}

}  // namespace game
