#pragma once
#include <cstdint>

namespace engine {

// The engine's random generator for game code (clip choice, random pitch...): one seeded
// process-wide state, so a headless run with a fixed seed repeats exactly. Main thread only.
class Random {
public:
    static void InitState(std::uint64_t seed) { state_ = seed; }
    static std::uint64_t state() { return state_; }

    // Uniform integer in [min, max); min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
    }
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max) { return min + (max - min) * value(); }
    // Uniform in [0, 1], both ends included.
    static float value() { return static_cast<float>(Next() >> 40) / float((1u << 24) - 1); }

private:
    // SplitMix64: small, fast and well mixed for game use.
    static std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static inline std::uint64_t state_ = 0x5EEDBA11ull;
};

}  // namespace engine
