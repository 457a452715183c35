/*
 * Checks the easing curves, mostly through one table that pairs each type with a callable and its
 * value halfway. Macros bring the plain, elastic and back signatures into a common (a, b, t, d)
 * form, so one loop can test ends, scaling and the Float dispatch. The other tests cover times
 * outside the duration, the bounce segments, unknown types, shape values, vectors and colours, and
 * a zero duration. The table has to stay in enum order, because each index is compared with its
 * enum value.
 */
#include "game/geometry/ZavLerp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using L = ZavLerp::Lerp;
using FloatEase = std::function<float(float a, float b, float t, float d)>;

struct EaseCase {
    const char* name;
    L type;
    FloatEase ease;
    float atHalf;  // the curve from 0 to 1 at t = 0.5 of d = 1
};

// One name supplies the trace text, the enum value and the function, so the three cannot drift
// apart. The lambda is needed because the eases are overloaded for vectors and colours, and a bare
// overloaded name cannot initialise a std::function.
#define EASE(Name, half)                                                                       \
    EaseCase {                                                                                 \
#Name, L::Name,                                                                        \
            [](float a, float b, float t, float d) { return ZavLerp::Name(a, b, t, d); }, half \
    }
// The two zeros leave the shape values at their defaults. With a period of 0.3 the out curve is
// then 1 + 2^-5 * sin(150 degrees) = 1.015625 halfway.
#define ELASTIC(Name, half)                                                                       \
    EaseCase {                                                                                    \
#Name, L::Name,                                                                           \
            [](float a, float b, float t, float d) { return ZavLerp::Name(a, b, t, 0, 0, d); },   \
                                                                                             half \
    }
#define BACK(Name, half)                                                      \
    EaseCase {                                                                \
#Name, L::Name,                                                       \
            [](float a, float b, float t,                                     \
               float d) { return ZavLerp::Name(a, b, t, 1.70158f, d); }, half \
    }

// Every ease of the enumeration with its value halfway, worked out by hand from the curves.
const std::vector<EaseCase>& AllEases() {
    // An out curve is its in curve turned around, so each such pair adds up to 1: EaseInQuad gives
    // 0.5^2 = 0.25 and EaseOutQuad 0.75. The in-out curves pass 0.5 by symmetry.
    static const std::vector<EaseCase> cases = {
        EASE(LinearTween, 0.5f),
        EASE(EaseInOut, 0.5f),
        EASE(EaseInQuad, 0.25f),
        EASE(EaseOutQuad, 0.75f),
        EASE(EaseInOutQuad, 0.5f),
        EASE(EaseInCubic, 0.125f),
        EASE(EaseOutCubic, 0.875f),
        EASE(EaseInOutCubic, 0.5f),
        EASE(EaseInQuart, 0.0625f),
        EASE(EaseOutQuart, 0.9375f),
        EASE(EaseInOutQuart, 0.5f),
        EASE(EaseInQuint, 0.03125f),
        EASE(EaseOutQuint, 0.96875f),
        EASE(EaseInOutQuint, 0.5f),
        EASE(EaseInSine, 1 - std::sqrt(0.5f)),
        EASE(EaseOutSine, std::sqrt(0.5f)),
        EASE(EaseInOutSine, 0.5f),
        EASE(EaseInExpo, 0.03125f),
        EASE(EaseOutExpo, 0.96875f),
        EASE(EaseInOutExpo, 0.5f),
        EASE(EaseInCirc, 1 - std::sqrt(0.75f)),
        EASE(EaseOutCirc, std::sqrt(0.75f)),
        EASE(EaseInOutCirc, 0.5f),
        ELASTIC(EaseInElastic, -0.015625f),
        ELASTIC(EaseOutElastic, 1.015625f),
        ELASTIC(EaseInOutElastic, 0.5f),
        BACK(EaseInBack, -0.0876975f),
        BACK(EaseOutBack, 1.0876975f),
        BACK(EaseInOutBack, 0.5f),
        EASE(EaseInBounce, 0.234375f),
        EASE(EaseOutBounce, 0.765625f),
        EASE(EaseInOutBounce, 0.5f),
    };
    return cases;
}

TEST(ZavLerpTest, EveryEaseStartsAtAEndsAtBAndPassesItsHalfwayValue) {
    // Catches an ease missing from the table, which the loop alone would not notice.
    ASSERT_EQ(AllEases().size(), 32u);
    for (size_t i = 0; i < AllEases().size(); ++i) {
        const EaseCase& c = AllEases()[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.type), static_cast<int>(i));
        EXPECT_NEAR(c.ease(2, 6, 0, 3), 2, 1e-5);
        EXPECT_NEAR(c.ease(2, 6, 3, 3), 6, 1e-5);
        EXPECT_NEAR(c.ease(0, 1, 0.5f, 1), c.atHalf, 1e-5);
        // The change is b - a: the same curve scaled and shifted.
        EXPECT_NEAR(c.ease(10, 6, 1, 2), 10 - 4 * c.atHalf, 1e-4);
        // Float is the same curve from 0 to 1.
        EXPECT_NEAR(ZavLerp::Float(1.5f, c.type, 3), c.atHalf, 1e-5);
    }
}

TEST(ZavLerpTest, OnlyLinearTweenClamps) {
    struct Case {
        const char* what;
        float got, expected;
    };
    // Past the end the other curves simply follow their formulas. At t / d = 2 the cubic gives (2
    // - 1)^3 + 1 = 2, hence 20, and the quadratic 2^2 = 4, hence 40; at -1 the square is 1, hence
    // 10. A caller that must stop at b has to cap t itself.
    const Case cases[] = {
        {"LinearTween past the end", ZavLerp::LinearTween(0, 10, 5, 2), 10},
        {"LinearTween before the start", ZavLerp::LinearTween(0, 10, -1, 2), 0},
        {"EaseOutCubic past the end", ZavLerp::EaseOutCubic(0, 10, 4, 2), 20},
        {"EaseInQuad past the end", ZavLerp::EaseInQuad(0, 10, 4, 2), 40},
        {"EaseInQuad before the start", ZavLerp::EaseInQuad(0, 10, -2, 2), 10},
        {"Float linear past the end", ZavLerp::Float(5, L::LinearTween, 2), 1},
        {"Float cubic past the end", ZavLerp::Float(4, L::EaseOutCubic, 2), 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-5) << c.what;
}

TEST(ZavLerpTest, BounceUsesEverySegmentOfThePennerCurve) {
    // One time from each segment; they meet at 1, 2 and 2.5 over 2.75, about 0.364, 0.727 and
    // 0.909. At 0.8 the parabola is centred on 2.25 / 2.75, which adds 7.5625 * 0.01818^2 = 0.0025
    // to 0.9375.
    const std::pair<float, float> table[] = {
        {0.2f, 0.3025f},       // first drop: 7.5625 t^2
        {0.5f, 0.765625f},     // second: + 0.75
        {0.8f, 0.94f},         // third: + 0.9375
        {0.95f, 0.98453125f},  // last: + 0.984375
    };
    for (auto [t, expected] : table) {
        EXPECT_NEAR(ZavLerp::EaseOutBounce(0, 1, t, 1), expected, 1e-5) << t;
        // The in curve is the out curve mirrored in both time and value, so the same table serves
        // both.
        EXPECT_NEAR(ZavLerp::EaseInBounce(0, 1, 1 - t, 1), 1 - expected, 1e-5) << t;
    }
    // The bounce callers scale from 1.2 down to 1.
    EXPECT_NEAR(ZavLerp::EaseOutBounce(1.2f, 1, 0.5f, 1), 1.2f - 0.2f * 0.765625f, 1e-5);
}

TEST(ZavLerpTest, FloatTreatsUnknownTypesAsClampedLinear) {
    // The valid types run from 0 to 31, so -1 and 32 are the nearest values outside on either
    // side.
    for (int raw : {-1, 32, 99}) {
        L type = static_cast<L>(raw);
        EXPECT_FLOAT_EQ(ZavLerp::Float(0.25f, type, 1), 0.25f) << raw;
        EXPECT_FLOAT_EQ(ZavLerp::Float(3, type, 1), 1) << raw;
        EXPECT_FLOAT_EQ(ZavLerp::Float(-3, type, 1), 0) << raw;
    }
}

TEST(ZavLerpTest, ElasticAndBackHonourTheirShapeValues) {
    // A larger amplitude swings further past the end than the default.
    float plain = ZavLerp::EaseOutElastic(0, 1, 0.1f, 0, 0.3f, 1);
    // By the standard formula the default swing at t = 0.1 is 1 + 0.5 * sin(30 degrees) = 1.25,
    // while amplitude 2 also shifts the phase and gives 1 + 2 * 0.5 * sin(90 degrees) = 2.
    float wide = ZavLerp::EaseOutElastic(0, 1, 0.1f, 2, 0.3f, 1);
    EXPECT_GT(wide, plain);
    // Overshoot 0 is a plain cubic.
    EXPECT_NEAR(ZavLerp::EaseInBack(0, 1, 0.5f, 0, 1), 0.125f, 1e-6);
    EXPECT_NEAR(ZavLerp::EaseOutBack(0, 1, 0.5f, 0, 1), 0.875f, 1e-6);
}

TEST(ZavLerpTest, VectorAndColourFormsEaseEveryComponent) {
    engine::Vector3 v =
        ZavLerp::EaseInQuad(engine::Vector3(0, 10, -4), engine::Vector3(4, 20, 4), 1, 2);
    // Halfway in time is a quarter of the way here: y goes from 10 to 10 + 10 * 0.25 = 12.5 and z
    // from -4 to -4 + 8 * 0.25 = -2.
    EXPECT_FLOAT_EQ(v.x, 1);
    EXPECT_FLOAT_EQ(v.y, 12.5f);
    EXPECT_FLOAT_EQ(v.z, -2);
    engine::Color c =
        ZavLerp::LinearTween(engine::Color(0, 1, 0, 0), engine::Color(1, 0, 0.5f, 1), 3, 2);
    EXPECT_EQ(c, engine::Color(1, 0, 0.5f, 1));
    // The channels have different targets, so a mix-up would show. Values above 1 are kept: alpha
    // comes out as 8 * 0.875 = 7.
    engine::Color half =
        ZavLerp::EaseOutCubic(engine::Color(0, 0, 0, 0), engine::Color(1, 2, 4, 8), 0.5f, 1);
    EXPECT_NEAR(half.g, 2 * 0.875f, 1e-6);
    EXPECT_NEAR(half.a, 8 * 0.875f, 1e-6);
    engine::Vector3 back =
        ZavLerp::EaseOutBack(engine::Vector3(0), engine::Vector3(1, 2, 3), 0.5f, 1.70158f, 1);
    EXPECT_NEAR(back.z, 3 * 1.0876975f, 1e-5);
}

TEST(ZavLerpTest, ZeroDurationIsAFinishedEaseNotANaN) {
    for (const EaseCase& c : AllEases()) {
        // At t = 0 and d = 0 the start and the end coincide, and t / d would be 0 / 0. The end
        // wins: b here, and 1 for Float.
        EXPECT_FLOAT_EQ(c.ease(3, 7, 0, 0), 7) << c.name;
        EXPECT_FLOAT_EQ(ZavLerp::Float(0, c.type, 0), 1) << c.name;
    }
}

}  // namespace
}  // namespace game
