#include "game/geometry/ZavLerp.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Penner's equations in his own form: elapsed t, start b, change c, duration d.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2 * kPi;

float Linear(float t, float b, float c, float d) {
    t = std::max(std::min(t, d), 0.0f);
    return c * t / d + b;
}

float InQuad(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float OutQuad(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2) + b;
}
float InOutQuad(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

float InCubic(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float OutCubic(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
float InOutCubic(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

float InQuart(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float OutQuart(float t, float b, float c, float d) {
    t = t / d - 1;
    return -c * (t * t * t * t - 1) + b;
}
float InOutQuart(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

float InQuint(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float OutQuint(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
float InOutQuint(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

float InSine(float t, float b, float c, float d) {
    return -c * std::cos(t / d * (kPi / 2)) + c + b;
}
float OutSine(float t, float b, float c, float d) {
    return c * std::sin(t / d * (kPi / 2)) + b;
}
float InOutSine(float t, float b, float c, float d) {
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}

float InExpo(float t, float b, float c, float d) {
    return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b;
}
float OutExpo(float t, float b, float c, float d) {
    return t == d ? b + c : c * (-std::pow(2.0f, -10 * t / d) + 1) + b;
}
float InOutExpo(float t, float b, float c, float d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2.0f, -10 * t) + 2) + b;
}

float InCirc(float t, float b, float c, float d) {
    t /= d;
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
float OutCirc(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
float InOutCirc(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

// Penner's elastic shape: period p (0: `periodShare` of d) and amplitude a; an amplitude
// below |c| (or 0) means exactly c, with a quarter-period phase s.
struct Elastic {
    float a, p, s;
};
Elastic ElasticShape(float c, float d, float a, float p, float periodShare) {
    if (p == 0) p = d * periodShare;
    if (a == 0 || a < std::fabs(c)) return {c, p, p / 4};
    return {a, p, p / kTwoPi * std::asin(c / a)};
}
float ElasticWave(const Elastic& e, float t, float d, float decay) {
    return e.a * std::pow(2.0f, decay * t) * std::sin((t * d - e.s) * kTwoPi / e.p);
}

float InElastic(float t, float b, float c, float d, float a, float p) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    return -ElasticWave(ElasticShape(c, d, a, p, 0.3f), t - 1, d, 10) + b;
}
float OutElastic(float t, float b, float c, float d, float a, float p) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    return ElasticWave(ElasticShape(c, d, a, p, 0.3f), t, d, -10) + c + b;
}
float InOutElastic(float t, float b, float c, float d, float a, float p) {
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    Elastic e = ElasticShape(c, d, a, p, 0.3f * 1.5f);
    t -= 1;
    if (t < 0) return -0.5f * ElasticWave(e, t, d, 10) + b;
    return ElasticWave(e, t, d, -10) * 0.5f + c + b;
}

float InBack(float t, float b, float c, float d, float s) {
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
float OutBack(float t, float b, float c, float d, float s) {
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float InOutBack(float t, float b, float c, float d, float s) {
    s *= 1.525f;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

float OutBounce(float t, float b, float c, float d) {
    t /= d;
    if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
float InBounce(float t, float b, float c, float d) {
    return c - OutBounce(d - t, 0, c, d) + b;
}
float InOutBounce(float t, float b, float c, float d) {
    if (t < d / 2) return InBounce(t * 2, 0, c, d) * 0.5f + b;
    return OutBounce(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

// From (a, b) to Penner's (b, c), per component; a zero duration is a finished ease.
template <typename Curve, typename... Shape>
float Ease(Curve curve, float a, float b, float t, float d, Shape... shape) {
    if (d == 0) return b;
    return curve(t, a, b - a, d, shape...);
}
template <typename Curve, typename... Shape>
engine::Vector3 Ease(Curve curve, const engine::Vector3& a, const engine::Vector3& b, float t,
                     float d, Shape... shape) {
    return {Ease(curve, a.x, b.x, t, d, shape...), Ease(curve, a.y, b.y, t, d, shape...),
            Ease(curve, a.z, b.z, t, d, shape...)};
}
template <typename Curve, typename... Shape>
engine::Color Ease(Curve curve, const engine::Color& a, const engine::Color& b, float t, float d,
                   Shape... shape) {
    return {Ease(curve, a.r, b.r, t, d, shape...), Ease(curve, a.g, b.g, t, d, shape...),
            Ease(curve, a.b, b.b, t, d, shape...), Ease(curve, a.a, b.a, t, d, shape...)};
}

}  // namespace

#define BALLFALL_ZAV_EASE_IMPL(Name, Curve)                                                    \
    float ZavLerp::Name(float a, float b, float t, float d) {                                  \
        return Ease(Curve, a, b, t, d);                                                        \
    }                                                                                          \
    engine::Vector3 ZavLerp::Name(const engine::Vector3& a, const engine::Vector3& b, float t, \
                                  float d) {                                                   \
        return Ease(Curve, a, b, t, d);                                                        \
    }                                                                                          \
    engine::Color ZavLerp::Name(const engine::Color& a, const engine::Color& b, float t,       \
                                float d) {                                                     \
        return Ease(Curve, a, b, t, d);                                                        \
    }

BALLFALL_ZAV_EASE_IMPL(LinearTween, Linear)
BALLFALL_ZAV_EASE_IMPL(EaseInOut, InOutQuad)
BALLFALL_ZAV_EASE_IMPL(EaseInQuad, InQuad)
BALLFALL_ZAV_EASE_IMPL(EaseOutQuad, OutQuad)
BALLFALL_ZAV_EASE_IMPL(EaseInOutQuad, InOutQuad)
BALLFALL_ZAV_EASE_IMPL(EaseInCubic, InCubic)
BALLFALL_ZAV_EASE_IMPL(EaseOutCubic, OutCubic)
BALLFALL_ZAV_EASE_IMPL(EaseInOutCubic, InOutCubic)
BALLFALL_ZAV_EASE_IMPL(EaseInQuart, InQuart)
BALLFALL_ZAV_EASE_IMPL(EaseOutQuart, OutQuart)
BALLFALL_ZAV_EASE_IMPL(EaseInOutQuart, InOutQuart)
BALLFALL_ZAV_EASE_IMPL(EaseInQuint, InQuint)
BALLFALL_ZAV_EASE_IMPL(EaseOutQuint, OutQuint)
BALLFALL_ZAV_EASE_IMPL(EaseInOutQuint, InOutQuint)
BALLFALL_ZAV_EASE_IMPL(EaseInSine, InSine)
BALLFALL_ZAV_EASE_IMPL(EaseOutSine, OutSine)
BALLFALL_ZAV_EASE_IMPL(EaseInOutSine, InOutSine)
BALLFALL_ZAV_EASE_IMPL(EaseInExpo, InExpo)
BALLFALL_ZAV_EASE_IMPL(EaseOutExpo, OutExpo)
BALLFALL_ZAV_EASE_IMPL(EaseInOutExpo, InOutExpo)
BALLFALL_ZAV_EASE_IMPL(EaseInCirc, InCirc)
BALLFALL_ZAV_EASE_IMPL(EaseOutCirc, OutCirc)
BALLFALL_ZAV_EASE_IMPL(EaseInOutCirc, InOutCirc)
BALLFALL_ZAV_EASE_IMPL(EaseInBounce, InBounce)
BALLFALL_ZAV_EASE_IMPL(EaseOutBounce, OutBounce)
BALLFALL_ZAV_EASE_IMPL(EaseInOutBounce, InOutBounce)
#undef BALLFALL_ZAV_EASE_IMPL

#define BALLFALL_ZAV_ELASTIC_IMPL(Name, Curve)                                                    \
    float ZavLerp::Name(float a, float b, float t, float m, float p, float d) {                   \
        return Ease(Curve, a, b, t, d, m, p);                                                     \
    }                                                                                             \
    engine::Vector3 ZavLerp::Name(const engine::Vector3& a, const engine::Vector3& b, float t,    \
                                  float m, float p, float d) {                                    \
        return Ease(Curve, a, b, t, d, m, p);                                                     \
    }                                                                                             \
    engine::Color ZavLerp::Name(const engine::Color& a, const engine::Color& b, float t, float m, \
                                float p, float d) {                                               \
        return Ease(Curve, a, b, t, d, m, p);                                                     \
    }

BALLFALL_ZAV_ELASTIC_IMPL(EaseInElastic, InElastic)
BALLFALL_ZAV_ELASTIC_IMPL(EaseOutElastic, OutElastic)
BALLFALL_ZAV_ELASTIC_IMPL(EaseInOutElastic, InOutElastic)
#undef BALLFALL_ZAV_ELASTIC_IMPL

#define BALLFALL_ZAV_BACK_IMPL(Name, Curve)                                                       \
    float ZavLerp::Name(float a, float b, float t, float s, float d) {                            \
        return Ease(Curve, a, b, t, d, s);                                                        \
    }                                                                                             \
    engine::Vector3 ZavLerp::Name(const engine::Vector3& a, const engine::Vector3& b, float t,    \
                                  float s, float d) {                                             \
        return Ease(Curve, a, b, t, d, s);                                                        \
    }                                                                                             \
    engine::Color ZavLerp::Name(const engine::Color& a, const engine::Color& b, float t, float s, \
                                float d) {                                                        \
        return Ease(Curve, a, b, t, d, s);                                                        \
    }

BALLFALL_ZAV_BACK_IMPL(EaseInBack, InBack)
BALLFALL_ZAV_BACK_IMPL(EaseOutBack, OutBack)
BALLFALL_ZAV_BACK_IMPL(EaseInOutBack, InOutBack)
#undef BALLFALL_ZAV_BACK_IMPL

float ZavLerp::Float(float t, Lerp type, float d) {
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
        case Lerp::EaseInElastic:
            return EaseInElastic(0, 1, t, kDefaultAmplitude, kDefaultPeriod, d);
        case Lerp::EaseOutElastic:
            return EaseOutElastic(0, 1, t, kDefaultAmplitude, kDefaultPeriod, d);
        case Lerp::EaseInOutElastic:
            return EaseInOutElastic(0, 1, t, kDefaultAmplitude, kDefaultPeriod, d);
        case Lerp::EaseInBack:
            return EaseInBack(0, 1, t, kDefaultOvershoot, d);
        case Lerp::EaseOutBack:
            return EaseOutBack(0, 1, t, kDefaultOvershoot, d);
        case Lerp::EaseInOutBack:
            return EaseInOutBack(0, 1, t, kDefaultOvershoot, d);
        case Lerp::EaseInBounce:
            return EaseInBounce(0, 1, t, d);
        case Lerp::EaseOutBounce:
            return EaseOutBounce(0, 1, t, d);
        case Lerp::EaseInOutBounce:
            return EaseInOutBounce(0, 1, t, d);
        case Lerp::LinearTween:
        default:
            return LinearTween(0, 1, t, d);
    }
}

}  // namespace game
