/*
 * Checks the easing curves as plain functions of a progress from 0 to 1: their ends, their names,
 * known values in between, and the overshoot of the elastic curve.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

using engine::Ease;

TEST(Easing, EveryCurveRunsFromZeroToOneAndRoundTripsItsName) {
    // Walks the enum by number, so it relies on InOutBounce being the last value and on there
    // being no gaps; a curve added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        EXPECT_NEAR(engine::Evaluate(ease, 0), 0, 1e-5);
        EXPECT_NEAR(engine::Evaluate(ease, 1), 1, 1e-5);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    EXPECT_FALSE(engine::EaseFromName("Wobbly").has_value());
}

TEST(Easing, KnownPointsOfPennersCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas: InQuad is 0.5 * 0.5 = 0.25 and OutQuad its mirror, 1 -
    // 0.25 = 0.75. The Back curves leave the range 0 to 1 on purpose, and OutElastic at 0.15 peaks
    // at 1 + 2^-1.5, about 1.3536.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},   {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},      {Ease::OutElastic, 0.15f, 1.35355339f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4);
    }
}

TEST(Easing, ElasticOvershootsAndSettles) {
    float highest = 0;
    for (int i = 0; i <= 100; ++i)
        highest = std::max(highest, engine::Evaluate(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.2f);
    // Close to the end the swing must have died down to within 0.01 of the target.
    EXPECT_NEAR(engine::Evaluate(Ease::OutElastic, 0.99f), 1, 0.01);
}
