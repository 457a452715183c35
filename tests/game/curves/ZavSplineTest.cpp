#include <gtest/gtest.h>

#include "game/curves/ZavSpline.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, const char* what, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

const std::vector<Vector3> kCorner = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};

}  // namespace

TEST(ZavSpline, CubicBezierPoint) {
    ExpectNear(
        ZavSpline::CalculateCubicBezierPoint3D(0.5f, {0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}),
        {2, 1.5f, 0}, "middle");
    ExpectNear(
        ZavSpline::CalculateCubicBezierPoint3D(1.5f, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}),
        {4.5f, 0, 0}, "t is not clamped");
    Vector2 p = ZavSpline::CalculateCubicBezierPoint2D(0.5f, {0, 0}, {1, 2}, {3, 2}, {4, 0});
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.y, 1.5f, 1e-5f);
}

TEST(ZavSpline, SampledChainsOpenAndClosed) {
    // Without handles every segment is the straight line between its points, run through at
    // 3t^2 - 2t^3 of its length (the handles sit on the ends).
    auto open = ZavSpline::GetSmoothArray3D(kCorner, 4, 0, false);
    ASSERT_EQ(open.size(), 12u);
    const Vector3 expectedOpen[] = {{0, 0, 0}, {0.625f, 0, 0}, {2, 0, 0}, {3.375f, 0, 0},
                                    {4, 0, 0}, {4, 0.625f, 0}, {4, 2, 0}, {4, 3.375f, 0},
                                    {4, 4, 0}, {4, 4, 0},      {4, 4, 0}, {4, 4, 0}};
    for (int i = 0; i < 12; ++i)
        ExpectNear(open[std::size_t(i)], expectedOpen[i], "open");
    auto closed = ZavSpline::GetSmoothArray3D(kCorner, 4, 0, true);
    ASSERT_EQ(closed.size(), 12u);
    const Vector3 back[] = {{4, 4, 0}, {3.375f, 3.375f, 0}, {2, 2, 0}, {0.625f, 0.625f, 0}};
    for (int i = 0; i < 4; ++i)
        ExpectNear(closed[std::size_t(8 + i)], back[i], "closed: back to the first point");

    // Handles: h = 20 * 0.25 * 10 * 0.05 = 2.5 along (1, 0) at the start and along the
    // diagonal (0.7071, 0.7071) at the end of the first segment.
    auto handled = ZavSpline::GetSmoothArray3D({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 4, 20, false);
    ExpectNear(handled[2], {5.27459f, -0.66291f, 0}, "first segment's middle", 1e-3f);
    // Two equal neighbours (a two-point loop) leave the segment without handles: straight.
    auto pair = ZavSpline::GetSmoothArray3D({{0, 0, 0}, {4, 0, 0}}, 2, 10, true);
    ExpectNear(pair[1], {2, 0, 0}, "no handle direction");

    EXPECT_TRUE(ZavSpline::GetSmoothArray3D({}, 4, 1, false).empty());
    EXPECT_TRUE(ZavSpline::GetSmoothArray3D(kCorner, 0, 1, false).empty());
    EXPECT_TRUE(ZavSpline::GetSmoothArray3D(kCorner, -3, 1, false).empty());
    EXPECT_EQ(ZavSpline::GetSmoothArray3D({{1, 2, 3}}, 3, 1, false).size(), 3u);

    auto flat = ZavSpline::SmoothenPath2D({9, 9, 9}, {{0, 0}, {4, 0}, {4, 4}}, 4, 0);
    ASSERT_EQ(flat.size(), 12u);
    EXPECT_NEAR(flat[9].x, 3.375f, 1e-5f);  // the closing segment, as in 3D
    EXPECT_NEAR(flat[9].y, 3.375f, 1e-5f);
}

TEST(ZavSpline, PosesWithTheirAngles) {
    struct Case {
        float time;
        bool loop;
        Vector3 position, euler;
        bool angles = true;  // the zero-length handles leave no direction at the very end
    };
    const Case cases[] = {
        {0.25f, false, {2, 0, 0}, {-180, 90, 90}},   // running along +x
        {0.75f, false, {4, 2, 0}, {0, -180, 0}},     // running along +y
        {1.0f, false, {4, 4, 0}, {0, 0, 0}, false},  // the last point
        {1.0f, true, {0, 0, 0}, {0, 0, 0}, false},   // a loop closes on its first point
        {0.0f, false, {0, 0, 0}, {-180, 90, 90}},
    };
    for (const Case& c : cases) {
        CurvePos pose = ZavSpline::GetSmoothCurvePos(kCorner, 99, 0, c.time, c.loop);
        ExpectNear(pose.position, c.position, "position");
        if (c.angles) ExpectNear(pose.euler, c.euler, "angles", 1e-2f);
    }
    // A single point and no point at all give a pose instead of a division by zero.
    ExpectNear(ZavSpline::GetSmoothCurvePos({{1, 2, 3}}, 8, 1, 0.5f, false).position, {1, 2, 3},
               "one point");
    ExpectNear(ZavSpline::GetSmoothCurvePos({}, 8, 1, 0.5f, true).position, {0, 0, 0}, "none");
}

TEST(ZavSpline, ResamplingAndCurvePoses) {
    auto line = ZavSpline::SmoothLine3D({{0, 0, 0}, {3, 0, 0}}, 1);
    ASSERT_EQ(line.size(), 4u);
    ExpectNear(line[1], {1, 0, 0}, "a third");
    ExpectNear(line[2], {2, 0, 0}, "two thirds");
    ExpectNear(line[3], {3, 0, 0}, "the end point");
    EXPECT_EQ(ZavSpline::SmoothLine3D({{0, 0, 0}, {3, 0, 0}}, 2).size(), 2u);  // shorter than 2
    EXPECT_EQ(ZavSpline::SmoothLine3D({{0, 0, 0}, {3, 0, 0}}, 0).size(), 2u);  // no size: no fill
    auto flat = ZavSpline::SmoothLine2D({{0, 0}, {0, 4}, {4, 4}}, 1);
    EXPECT_EQ(flat.size(), 9u);  // 1 + 3 between + 1 + 3 between + 1

    // Never beyond 0.99 of the path: time 1 lands at 1.98 of three points in a row.
    CurvePos end = ZavSpline::GetCurvePos({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1);
    ExpectNear(end.position, {1.98f, 0, 0}, "held at 0.99");
    EXPECT_NEAR(end.euler.z, 90, 1e-2f);
}

TEST(ZavSpline, Vector2SValues) {
    Vector2S a(1.5f, -2), b(Vector2(1.5f, -2));
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(Vector2S(1.5f, 2)));
    EXPECT_EQ(a.GetHashCode(), std::hash<float>{}(-3.0f));
    Vector2 back = a;
    EXPECT_EQ(back, Vector2(1.5f, -2));
    EXPECT_EQ(a.ToVector2(), back);
}
