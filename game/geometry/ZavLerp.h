#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace game {

// Every ease of the game in one place: (start a, end b, elapsed t, duration d), following Robert
// Penner's equations with change c = b - a. Only LinearTween clamps t to [0, d]; the others are
// evaluated as given, so t > d runs past the end. A duration of 0 means the ease is over: b.
// The vector and colour forms ease every component (r, g, b, a) the same way.
class ZavLerp {
public:
    enum class Lerp : std::int32_t {
        LinearTween = 0,
        EaseInOut = 1,
        EaseInQuad = 2,
        EaseOutQuad = 3,
        EaseInOutQuad = 4,
        EaseInCubic = 5,
        EaseOutCubic = 6,
        EaseInOutCubic = 7,
        EaseInQuart = 8,
        EaseOutQuart = 9,
        EaseInOutQuart = 10,
        EaseInQuint = 11,
        EaseOutQuint = 12,
        EaseInOutQuint = 13,
        EaseInSine = 14,
        EaseOutSine = 15,
        EaseInOutSine = 16,
        EaseInExpo = 17,
        EaseOutExpo = 18,
        EaseInOutExpo = 19,
        EaseInCirc = 20,
        EaseOutCirc = 21,
        EaseInOutCirc = 22,
        EaseInElastic = 23,
        EaseOutElastic = 24,
        EaseInOutElastic = 25,
        EaseInBack = 26,
        EaseOutBack = 27,
        EaseInOutBack = 28,
        EaseInBounce = 29,
        EaseOutBounce = 30,
        EaseInOutBounce = 31,
    };

    // Defaults Float uses for the curves that take extra shape values.
    static constexpr float kDefaultAmplitude = 0;  // 0: the full change, no overshoot of it
    static constexpr float kDefaultPeriod = 0;     // 0: Penner's 0.3 d (0.45 d in-out)
    static constexpr float kDefaultOvershoot = 1.70158f;

#define BALLFALL_ZAV_EASE(Name)                                                              \
    static float Name(float a, float b, float t, float d);                                   \
    static engine::Vector3 Name(const engine::Vector3& a, const engine::Vector3& b, float t, \
                                float d);                                                    \
    static engine::Color Name(const engine::Color& a, const engine::Color& b, float t, float d);

    BALLFALL_ZAV_EASE(LinearTween)
    BALLFALL_ZAV_EASE(EaseInOut)
    BALLFALL_ZAV_EASE(EaseInQuad)
    BALLFALL_ZAV_EASE(EaseOutQuad)
    BALLFALL_ZAV_EASE(EaseInOutQuad)
    BALLFALL_ZAV_EASE(EaseInCubic)
    BALLFALL_ZAV_EASE(EaseOutCubic)
    BALLFALL_ZAV_EASE(EaseInOutCubic)
    BALLFALL_ZAV_EASE(EaseInQuart)
    BALLFALL_ZAV_EASE(EaseOutQuart)
    BALLFALL_ZAV_EASE(EaseInOutQuart)
    BALLFALL_ZAV_EASE(EaseInQuint)
    BALLFALL_ZAV_EASE(EaseOutQuint)
    BALLFALL_ZAV_EASE(EaseInOutQuint)
    BALLFALL_ZAV_EASE(EaseInSine)
    BALLFALL_ZAV_EASE(EaseOutSine)
    BALLFALL_ZAV_EASE(EaseInOutSine)
    BALLFALL_ZAV_EASE(EaseInExpo)
    BALLFALL_ZAV_EASE(EaseOutExpo)
    BALLFALL_ZAV_EASE(EaseInOutExpo)
    BALLFALL_ZAV_EASE(EaseInCirc)
    BALLFALL_ZAV_EASE(EaseOutCirc)
    BALLFALL_ZAV_EASE(EaseInOutCirc)
    BALLFALL_ZAV_EASE(EaseInBounce)
    BALLFALL_ZAV_EASE(EaseOutBounce)
    BALLFALL_ZAV_EASE(EaseInOutBounce)
#undef BALLFALL_ZAV_EASE

    // Elastic eases: amplitude m (in value units; below |b - a| means exactly b - a) and period
    // p (in time units; 0 means Penner's default).
#define BALLFALL_ZAV_ELASTIC(Name)                                                              \
    static float Name(float a, float b, float t, float m, float p, float d);                    \
    static engine::Vector3 Name(const engine::Vector3& a, const engine::Vector3& b, float t,    \
                                float m, float p, float d);                                     \
    static engine::Color Name(const engine::Color& a, const engine::Color& b, float t, float m, \
                              float p, float d);

    BALLFALL_ZAV_ELASTIC(EaseInElastic)
    BALLFALL_ZAV_ELASTIC(EaseOutElastic)
    BALLFALL_ZAV_ELASTIC(EaseInOutElastic)
#undef BALLFALL_ZAV_ELASTIC

    // Back eases: overshoot s (1.70158 gives a 10% overshoot).
#define BALLFALL_ZAV_BACK(Name)                                                                 \
    static float Name(float a, float b, float t, float s, float d);                             \
    static engine::Vector3 Name(const engine::Vector3& a, const engine::Vector3& b, float t,    \
                                float s, float d);                                              \
    static engine::Color Name(const engine::Color& a, const engine::Color& b, float t, float s, \
                              float d);

    BALLFALL_ZAV_BACK(EaseInBack)
    BALLFALL_ZAV_BACK(EaseOutBack)
    BALLFALL_ZAV_BACK(EaseInOutBack)
#undef BALLFALL_ZAV_BACK

    // The ease of `type` from 0 to 1 at t over d. Types outside 1..31 ease linearly, clamped.
    static float Float(float t, Lerp type, float d);
};

}  // namespace game
