#include "game/geometry/ZavMath.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ZavMathTest, ProgressInterval) {
    struct Case {
        float value, min, max, expected;
    };
    const Case cases[] = {
        {-50, 3, 3, 1},         {3, 3, 3, 1},         {99, 3, 3, 1},  // an empty interval is done
        {5, 0, 10, 0.5f},       {-1, 0, 10, 0},       {11, 0, 10, 1}, {0, 0, 10, 0},
        {10, 0, 10, 1},         {7.5f, 10, 0, 0.25f},  // a reversed interval runs backwards
        {0.75f, 0.5f, 1, 0.5f},                        // a spline segment's share
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ZavMath::ProgressInterval(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST(ZavMathTest, GetAngle) {
    struct Case {
        float dx, dy;
        bool upIsZero;
        float expected;
    };
    const Case cases[] = {
        {1, 0, false, 0},      {1, 1, false, 45},    {0, 1, false, 90},   {-1, 1, false, 135},
        {-1, 0, false, 180},   {-1, -1, false, 225}, {0, -1, false, 270}, {1, -1, false, 315},
        {0, 0, false, 270},     // no direction at all reads as straight down
        {1, -1e-9f, false, 0},  // a hair below the x axis stays inside [0, 360)
        {0, 1, true, 0},       {1, 0, true, 90},     {0, -1, true, -180}, {1, 1, true, 45},
        {-1, 0, true, -90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ZavMath::GetAngle(c.dx, c.dy, c.upIsZero), c.expected, 1e-3)
            << "(" << c.dx << ", " << c.dy << ") upIsZero=" << c.upIsZero;
    }
}

}  // namespace
}  // namespace game
