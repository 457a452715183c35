#pragma once
#include <cstdint>

namespace game {

// The game's seeded generator: a Lehmer (Park-Miller) step whose product wraps to 32 bits before
// the modulo, so its sequence is this game's own (replays depend on it). Main thread only.
class ZavRandom {
public:
    // The whole state; 1 at start-up.
    static inline std::uint32_t seed = 1;

    // seed = (seed * 16807 wrapped to 32 bits) mod 2147483647; returns the new seed.
    static std::uint32_t Generate();
    // Generate() * 2^-31, in [0, 1).
    static float NextDouble();
    // Value(1).
    static float value() { return Value(1); }
    static float Value(float n) { return NextDouble() * n; }
    // min + floor(NextDouble() * (max - min)); with include, max is a possible result.
    static int Range(int min, int max, bool include);
    // min + NextDouble() * (max - min); with include the width grows by a whole 1.
    static float Range(float min, float max, bool include);
};

}  // namespace game
