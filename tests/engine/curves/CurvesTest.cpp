#include <gtest/gtest.h>

#include "engine/curves/AnimationCurve.h"
#include "engine/curves/Gradient.h"

using namespace engine;

TEST(AnimationCurve, HermiteBetweenKeysHeldOutside) {
    struct Case {
        float outTangent, inTangent, time, expected;
    };
    // Keys (0, 0) and (1, 1) with the given slopes.
    const Case cases[] = {
        {0, 0, 0.5f, 0.5f},       // flat handles: smoothstep
        {0, 0, 0.25f, 0.15625f},  // -2 s^3 + 3 s^2
        {1, 1, 0.25f, 0.25f},     // slopes of the line: the line
        {2, 0, 0.5f, 0.75f},      // a steep start pulls the middle up by h10 * 2
        {0, 0, -3, 0},            // before the first key: its value
        {0, 0, 7, 1},             // after the last: its value
    };
    for (const Case& c : cases) {
        AnimationCurve curve({{0, 0, 0, c.outTangent}, {1, 1, c.inTangent, 0}});
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "out " << c.outTangent << " in " << c.inTangent << " at " << c.time;
    }
    // Keys over a longer span scale their slopes by the span.
    AnimationCurve wide({{0, 0, 1, 1}, {4, 4, 1, 1}});
    EXPECT_NEAR(wide.Evaluate(1), 1, 1e-5f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    EXPECT_EQ(AnimationCurve({{2, 5, 0, 0}}).Evaluate(0), 5);
}

TEST(AnimationCurve, ThroughPointsAndKeyOrder) {
    AnimationCurve curve = AnimationCurve::Through({0, 2, 0});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 0);  // mean of +2 and -2
    EXPECT_FLOAT_EQ(curve.keys()[0].outTangent, 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.25f, 1e-5f);  // h10 * 2 + h01 * 2 = 0.25 + 1
    AnimationCurve keyed;
    keyed.AddKey(1, 10);
    EXPECT_EQ(keyed.AddKey(0, 0), 0);  // sorted in before the later key
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1, 1e-5f);
}

TEST(Gradient, BlendsColourAndAlphaKeysApart) {
    Gradient g({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 0.5f}});
    Color c = g.Evaluate(0.25f);
    EXPECT_NEAR(c.r, 0.75f, 1e-5f);
    EXPECT_NEAR(c.b, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(0.9f).a, 0, 1e-5f);  // held after the last alpha key
    EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
    EXPECT_NEAR(Gradient::Between(Color(0, 0, 0, 0), Color(1, 1, 1, 1)).Evaluate(0.5f).a, 0.5f,
                1e-5f);
}
