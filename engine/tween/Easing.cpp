/*
 * Turns normalised time into progress with one closed formula per curve. Evaluate is the entry
 * point; it sends Elastic and Back to their own functions, which take shape values and hand curves
 * of other kinds back to Evaluate. Time isn't clamped, so values outside 0 to 1 follow the
 * formulas. Names are found by enum value in a table that must keep the enum's order.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point. They meet at height 1: at
// t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1. Changing
// one constant opens a jump between the pieces.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Penner's elastic shape: period p (0: `periodShare` of d) and amplitude a; an amplitude
// below |c| (or 0) means exactly c, with a quarter-period phase s.
struct Elastic {
    float a, p, s;
};
Elastic ElasticShape(float c, float d, float a, float p, float periodShare) {
    if (p == 0) p = d * periodShare;
    // Using c itself keeps the sign of a negative change, and keeps c / a within the range asin
    // accepts. With d = 1 and a share of 0.3, p is 0.3 and s is 0.075.
    if (a == 0 || a < std::fabs(c)) return {c, p, p / 4};
    // The phase is chosen so that the wave at time 0 is exactly -c, whatever the amplitude: c = 1,
    // a = 2, p = 0.3 gives s = 0.025, and 2 * sin(-30 degrees) = -1.
    return {a, p, p / (2 * math::kPi) * std::asin(c / a)};
}
// A positive decay swells the wave as t rises from -1 to 0, for the in curves; a negative one
// fades it from 0 to 1, for the out curves.
float ElasticWave(const Elastic& e, float t, float d, float decay) {
    return e.a * std::pow(2.0f, decay * t) * std::sin((t * d - e.s) * (2 * math::kPi) / e.p);
}

// Indexed by the enum's numeric value in both directions, so a new curve needs its name at the
// same position here.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic", "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce", "InOutBounce"};

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            // The second half continues from the middle: t = 0.75 doubles to 1.5, becomes 0.5 here
            // and gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            // Shifting by 2 runs the out half from -1 to 0: t = 0.75 becomes -0.5 and gives 0.5 *
            // (-0.125 + 2) = 0.9375.
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InSine:
            return 1 - std::cos(t * math::kPi / 2);
        case Ease::OutSine:
            return std::sin(t * math::kPi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(math::kPi * t) - 1);
        case Ease::InExpo:
            // The power is still about 0.001 at t = 0, so the end is pinned to reach exactly 0;
            // the other exponential curves pin their ends likewise.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Ease::InCirc:
            // The max keeps the root's argument from going negative when t lies outside the
            // curve's range, which would give NaN.
            return -(std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return ElasticEase(ease, t, 0, 1, 1, 0, 0);
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return BackEase(ease, t, kBack);
        case Ease::InBounce:
            // The out bounce mirrored in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * t));
            return 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    return t;
}

float ElasticEase(Ease ease, float t, float b, float c, float d, float amplitude, float period) {
    // Returned before dividing by d, and exactly b, since the wave hasn't fully died out at its
    // far end.
    if (t == 0) return b;
    switch (ease) {
        case Ease::InElastic:
            t /= d;
            if (t == 1) return b + c;
            return -ElasticWave(ElasticShape(c, d, amplitude, period, 0.3f), t - 1, d, 10) + b;
        case Ease::OutElastic:
            t /= d;
            if (t == 1) return b + c;
            return ElasticWave(ElasticShape(c, d, amplitude, period, 0.3f), t, d, -10) + c + b;
        case Ease::InOutElastic: {
            // Time now runs from 0 to 2, with the halves joining at 1. There the wave is -c, so
            // both give b + 0.5 * c.
            t /= d / 2;
            if (t == 2) return b + c;
            Elastic e = ElasticShape(c, d, amplitude, period, 0.3f * 1.5f);
            t -= 1;
            if (t < 0) return -0.5f * ElasticWave(e, t, d, 10) + b;
            return ElasticWave(e, t, d, -10) * 0.5f + c + b;
        }
        default:
            return b + c * Evaluate(ease, t / d);
    }
}

float BackEase(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::InBack:
            // Dips below 0 until t passes s / (s + 1), about 0.63 for the default overshoot; t =
            // 0.5 gives about -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack:
            s *= 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        default:
            // Evaluate calls back here only for the three Back curves handled above, so this can't
            // recurse endlessly.
            return Evaluate(ease, t);
    }
}

// The match is exact and case-sensitive; an unknown or empty name gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<std::size_t>(ease);
    // A value outside the enum is named "Linear", which agrees with Evaluate returning t for it.
    return i < kNames.size() ? kNames[i] : "Linear";
}

}  // namespace engine
