/*
 * Computes the game's easing curves for floats, vectors and colours by turning a start and an end
 * into the start and change that the curve adapters expect. A public ease goes through EaseValue,
 * which settles a zero duration and splits vectors and colours into components, and then through
 * one adapter to the engine's curve. The macros generate the public overloads, and Float picks an
 * ease by its enum value and runs it from 0 to 1. No state is kept between calls.
 */
#include "game/geometry/ZavLerp.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Easing.h"

namespace game {
namespace {

// Penner's curves, from the engine's set, in his own form: elapsed t, start b, change c,
// duration d.
template <engine::Ease E>
float Plain(float t, float b, float c, float d) {
    // The engine's curve works on the elapsed fraction t / d, and its result scales the change.
    // InQuad with b = 10, c = 20, t = 1 and d = 2 eases 0.5 to 0.25, which gives 15.
    return b + c * engine::Evaluate(E, t / d);
}
float Linear(float t, float b, float c, float d) {
    // Holds the value at b before the start and at b + c after the end: t = 3 with d = 2 is
    // treated as t = 2. The outer max also turns a negative duration into t = 0, so the result is
    // then the start.
    t = std::max(std::min(t, d), 0.0f);
    return c * t / d + b;
}
template <engine::Ease E>
float ElasticCurve(float t, float b, float c, float d, float a, float p) {
    // Time is passed as t and d here, not as a fraction, because the period p is measured in the
    // same units as d. The amplitude a likewise shares the units of the change c.
    return engine::ElasticEase(E, t, b, c, d, a, p);
}
template <engine::Ease E>
float BackCurve(float t, float b, float c, float d, float s) {
    // The curve's result scales c, so the overshoot grows with the change: a 10% overshoot on a
    // change of 50 goes 5 past the end.
    return b + c * engine::BackEase(E, t / d, s);
}

// From (a, b) to Penner's (b, c), per component; a zero duration is a finished ease.
template <typename Curve, typename... Shape>
float EaseValue(Curve curve, float a, float b, float t, float d, Shape... shape) {
    // Plain, Linear and BackCurve divide by d, so zero must be settled before the curve is called.
    // The end value is returned whatever t is, even a negative one. The test is exact: a tiny
    // non-zero duration still reaches the curve.
    if (d == 0) return b;
    // Going from 10 to 30 calls the curve with start 10 and change 20. The shape values come after
    // d, in the adapter's own order: amplitude then period for elastic, overshoot for back. The
    // public functions take d last instead, so the macros reorder the arguments; all of them are
    // floats, and a swap would compile unnoticed.
    return curve(t, a, b - a, d, shape...);
}
// Each axis is a separate scalar ease, so an elastic amplitude is weighed against that axis's own
// change: 5 takes effect on an axis that moves by 2 but not on one that moves by 10. The scalar
// form must stay declared above this one, or the calls inside would not find it.
template <typename Curve, typename... Shape>
engine::Vector3 EaseValue(Curve curve, const engine::Vector3& a, const engine::Vector3& b, float t,
                          float d, Shape... shape) {
    return {EaseValue(curve, a.x, b.x, t, d, shape...), EaseValue(curve, a.y, b.y, t, d, shape...),
            EaseValue(curve, a.z, b.z, t, d, shape...)};
}
// Alpha is eased like the other channels. Nothing here limits a channel to the range between its
// two ends, so an overshooting curve can leave it: a 10% overshoot from 0 to 1 peaks near 1.1.
template <typename Curve, typename... Shape>
engine::Color EaseValue(Curve curve, const engine::Color& a, const engine::Color& b, float t,
                        float d, Shape... shape) {
    return {EaseValue(curve, a.r, b.r, t, d, shape...), EaseValue(curve, a.g, b.g, t, d, shape...),
            EaseValue(curve, a.b, b.b, t, d, shape...), EaseValue(curve, a.a, b.a, t, d, shape...)};
}

}  // namespace

// Each use defines the float, vector and colour overloads of one ease and must match a declaration
// made in the header. Curve has to be free of top-level commas, since the preprocessor would split
// a template argument list such as <A, B> into two macro arguments.
#define BALLFALL_ZAV_EASE_IMPL(Name, Curve)                                                    \
    float ZavLerp::Name(float a, float b, float t, float d) {                                  \
        return EaseValue(Curve, a, b, t, d);                                                   \
    }                                                                                          \
    engine::Vector3 ZavLerp::Name(const engine::Vector3& a, const engine::Vector3& b, float t, \
                                  float d) {                                                   \
        return EaseValue(Curve, a, b, t, d);                                                   \
    }                                                                                          \
    engine::Color ZavLerp::Name(const engine::Color& a, const engine::Color& b, float t,       \
                                float d) {                                                     \
        return EaseValue(Curve, a, b, t, d);                                                   \
    }

// EaseInOut and EaseInOutQuad share one curve, so they return equal values for equal arguments.
BALLFALL_ZAV_EASE_IMPL(LinearTween, Linear)
BALLFALL_ZAV_EASE_IMPL(EaseInOut, Plain<engine::Ease::InOutQuad>)
BALLFALL_ZAV_EASE_IMPL(EaseInQuad, Plain<engine::Ease::InQuad>)
BALLFALL_ZAV_EASE_IMPL(EaseOutQuad, Plain<engine::Ease::OutQuad>)
BALLFALL_ZAV_EASE_IMPL(EaseInOutQuad, Plain<engine::Ease::InOutQuad>)
BALLFALL_ZAV_EASE_IMPL(EaseInCubic, Plain<engine::Ease::InCubic>)
BALLFALL_ZAV_EASE_IMPL(EaseOutCubic, Plain<engine::Ease::OutCubic>)
BALLFALL_ZAV_EASE_IMPL(EaseInOutCubic, Plain<engine::Ease::InOutCubic>)
BALLFALL_ZAV_EASE_IMPL(EaseInQuart, Plain<engine::Ease::InQuart>)
BALLFALL_ZAV_EASE_IMPL(EaseOutQuart, Plain<engine::Ease::OutQuart>)
BALLFALL_ZAV_EASE_IMPL(EaseInOutQuart, Plain<engine::Ease::InOutQuart>)
BALLFALL_ZAV_EASE_IMPL(EaseInQuint, Plain<engine::Ease::InQuint>)
BALLFALL_ZAV_EASE_IMPL(EaseOutQuint, Plain<engine::Ease::OutQuint>)
BALLFALL_ZAV_EASE_IMPL(EaseInOutQuint, Plain<engine::Ease::InOutQuint>)
BALLFALL_ZAV_EASE_IMPL(EaseInSine, Plain<engine::Ease::InSine>)
BALLFALL_ZAV_EASE_IMPL(EaseOutSine, Plain<engine::Ease::OutSine>)
BALLFALL_ZAV_EASE_IMPL(EaseInOutSine, Plain<engine::Ease::InOutSine>)
BALLFALL_ZAV_EASE_IMPL(EaseInExpo, Plain<engine::Ease::InExpo>)
BALLFALL_ZAV_EASE_IMPL(EaseOutExpo, Plain<engine::Ease::OutExpo>)
BALLFALL_ZAV_EASE_IMPL(EaseInOutExpo, Plain<engine::Ease::InOutExpo>)
BALLFALL_ZAV_EASE_IMPL(EaseInCirc, Plain<engine::Ease::InCirc>)
BALLFALL_ZAV_EASE_IMPL(EaseOutCirc, Plain<engine::Ease::OutCirc>)
BALLFALL_ZAV_EASE_IMPL(EaseInOutCirc, Plain<engine::Ease::InOutCirc>)
BALLFALL_ZAV_EASE_IMPL(EaseInBounce, Plain<engine::Ease::InBounce>)
BALLFALL_ZAV_EASE_IMPL(EaseOutBounce, Plain<engine::Ease::OutBounce>)
BALLFALL_ZAV_EASE_IMPL(EaseInOutBounce, Plain<engine::Ease::InOutBounce>)
#undef BALLFALL_ZAV_EASE_IMPL

#define BALLFALL_ZAV_ELASTIC_IMPL(Name, Curve)                                                    \
    float ZavLerp::Name(float a, float b, float t, float m, float p, float d) {                   \
        return EaseValue(Curve, a, b, t, d, m, p);                                                \
    }                                                                                             \
    engine::Vector3 ZavLerp::Name(const engine::Vector3& a, const engine::Vector3& b, float t,    \
                                  float m, float p, float d) {                                    \
        return EaseValue(Curve, a, b, t, d, m, p);                                                \
    }                                                                                             \
    engine::Color ZavLerp::Name(const engine::Color& a, const engine::Color& b, float t, float m, \
                                float p, float d) {                                               \
        return EaseValue(Curve, a, b, t, d, m, p);                                                \
    }

BALLFALL_ZAV_ELASTIC_IMPL(EaseInElastic, ElasticCurve<engine::Ease::InElastic>)
BALLFALL_ZAV_ELASTIC_IMPL(EaseOutElastic, ElasticCurve<engine::Ease::OutElastic>)
BALLFALL_ZAV_ELASTIC_IMPL(EaseInOutElastic, ElasticCurve<engine::Ease::InOutElastic>)
#undef BALLFALL_ZAV_ELASTIC_IMPL

#define BALLFALL_ZAV_BACK_IMPL(Name, Curve)                                                       \
    float ZavLerp::Name(float a, float b, float t, float s, float d) {                            \
        return EaseValue(Curve, a, b, t, d, s);                                                   \
    }                                                                                             \
    engine::Vector3 ZavLerp::Name(const engine::Vector3& a, const engine::Vector3& b, float t,    \
                                  float s, float d) {                                             \
        return EaseValue(Curve, a, b, t, d, s);                                                   \
    }                                                                                             \
    engine::Color ZavLerp::Name(const engine::Color& a, const engine::Color& b, float t, float s, \
                                float d) {                                                        \
        return EaseValue(Curve, a, b, t, d, s);                                                   \
    }

BALLFALL_ZAV_BACK_IMPL(EaseInBack, BackCurve<engine::Ease::InBack>)
BALLFALL_ZAV_BACK_IMPL(EaseOutBack, BackCurve<engine::Ease::OutBack>)
BALLFALL_ZAV_BACK_IMPL(EaseInOutBack, BackCurve<engine::Ease::InOutBack>)
#undef BALLFALL_ZAV_BACK_IMPL

float ZavLerp::Float(float t, Lerp type, float d) {
    // With the ends fixed at 0 and 1 the result can serve as a blend weight between two other
    // values: EaseInQuad at half time gives 0.25, which places a blend from 10 to 30 at 15. A zero
    // duration gives 1 for every type.
    switch (type) {
        case Lerp::EaseInOut:
            return EaseInOut(0, 1, t, d);
        case Lerp::EaseInQuad:
            return EaseInQuad(0, 1, t, d);
        case Lerp::EaseOutQuad:
            return EaseOutQuad(0, 1, t, d);
        case Lerp::EaseInOutQuad:
            return EaseInOutQuad(0, 1, t, d);
        case Lerp::EaseInCubic:
            return EaseInCubic(0, 1, t, d);
        case Lerp::EaseOutCubic:
            return EaseOutCubic(0, 1, t, d);
        case Lerp::EaseInOutCubic:
            return EaseInOutCubic(0, 1, t, d);
        case Lerp::EaseInQuart:
            return EaseInQuart(0, 1, t, d);
        case Lerp::EaseOutQuart:
            return EaseOutQuart(0, 1, t, d);
        case Lerp::EaseInOutQuart:
            return EaseInOutQuart(0, 1, t, d);
        case Lerp::EaseInQuint:
            return EaseInQuint(0, 1, t, d);
        case Lerp::EaseOutQuint:
            return EaseOutQuint(0, 1, t, d);
        case Lerp::EaseInOutQuint:
            return EaseInOutQuint(0, 1, t, d);
        case Lerp::EaseInSine:
            return EaseInSine(0, 1, t, d);
        case Lerp::EaseOutSine:
            return EaseOutSine(0, 1, t, d);
        case Lerp::EaseInOutSine:
            return EaseInOutSine(0, 1, t, d);
        case Lerp::EaseInExpo:
            return EaseInExpo(0, 1, t, d);
        case Lerp::EaseOutExpo:
            return EaseOutExpo(0, 1, t, d);
        case Lerp::EaseInOutExpo:
            return EaseInOutExpo(0, 1, t, d);
        case Lerp::EaseInCirc:
            return EaseInCirc(0, 1, t, d);
        case Lerp::EaseOutCirc:
            return EaseOutCirc(0, 1, t, d);
        case Lerp::EaseInOutCirc:
            return EaseInOutCirc(0, 1, t, d);
        // The shape values go before the duration in the elastic and back calls, unlike in the
        // other cases.
        case Lerp::EaseInElastic:
            return EaseInElastic(0, 1, t, kDefaultAmplitude, kDefaultPeriod, d);
        case Lerp::EaseOutElastic:
            return EaseOutElastic(0, 1, t, kDefaultAmplitude, kDefaultPeriod, d);
        case Lerp::EaseInOutElastic:
            return EaseInOutElastic(0, 1, t, kDefaultAmplitude, kDefaultPeriod, d);
        // The overshoot takes the result outside 0 to 1 for part of the run: EaseInBack dips to
        // about -0.1 and EaseOutBack rises to about 1.1. Code that needs a true fraction has to
        // clamp it.
        case Lerp::EaseInBack:
            return EaseInBack(0, 1, t, kDefaultOvershoot, d);
        case Lerp::EaseOutBack:
            return EaseOutBack(0, 1, t, kDefaultOvershoot, d);
        case Lerp::EaseInOutBack:
            return EaseInOutBack(0, 1, t, kDefaultOvershoot, d);
        // A bounce touches its end value before it is over: EaseOutBounce reaches 1 at about 0.36,
        // 0.73 and 0.91 of the duration, so a result of 1 does not mean the ease has finished.
        case Lerp::EaseInBounce:
            return EaseInBounce(0, 1, t, d);
        case Lerp::EaseOutBounce:
            return EaseOutBounce(0, 1, t, d);
        case Lerp::EaseInOutBounce:
            return EaseInOutBounce(0, 1, t, d);
        // Sharing the default makes an unlisted number cast to Lerp behave as LinearTween.
        case Lerp::LinearTween:
        default:
            return LinearTween(0, 1, t, d);
    }
}

}  // namespace game
