/*
 * Feeds small outlines to the triangulator and maps the returned index triples back onto the
 * corners to judge them. Exact indexes are pinned for single triangles; larger outlines are judged
 * by triangle count, covered area and winding. Outlines that cannot be fully covered are held only
 * to the winding rule, that triangles run clockwise in the xy plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/curves/ZavTriangulator.h"

using namespace game;
using engine::Vector3;

namespace {

// Half the cross product of AB and AC, so counter-clockwise is positive and z plays no part. For
// (0,0), (1,0), (0,1) the order 0, 1, 2 gives 0.5 and the order 1, 0, 2 gives -0.5.
float SignedArea(const std::vector<Vector3>& p, int a, int b, int c) {
    const Vector3 &A = p[std::size_t(a)], &B = p[std::size_t(b)], &C = p[std::size_t(c)];
    return 0.5f * ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x));
}

}  // namespace

TEST(ZavTriangulator, SmallOutlinesGiveTheExpectedIndexes) {
    // The two inputs wind in opposite ways, yet both answers are clockwise. The comparison is
    // exact, so a different starting corner would fail too.
    EXPECT_EQ(ZavTriangulator({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).Triangulate(),
              (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(ZavTriangulator({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}).Triangulate(),
              (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(ZavTriangulator({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}).Triangulate().empty());
    EXPECT_TRUE(ZavTriangulator({{0, 0, 0}, {1, 0, 0}}).Triangulate().empty());
    EXPECT_TRUE(ZavTriangulator({}).Triangulate().empty());
}

TEST(ZavTriangulator, AreaPreservedAndEveryTriangleClockwise) {
    struct Case {
        const char* name;
        std::vector<Vector3> corners;
        // Two fewer than the corners: the L has 6 corners and needs 4 triangles.
        int triangles;
        float area;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 2, 4},
        {"square clockwise", {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, 2, 4},
        {"concave L", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 4, 3},
        {"collinear corner on an edge",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
         3,
         4},
        {"z is ignored", {{0, 0, 5}, {2, 0, -1}, {2, 2, 3}, {0, 2, 0}}, 2, 4},
    };
    for (const Case& c : cases) {
        ZavTriangulator triangulator(c.corners);
        std::vector<int> result = triangulator.Triangulate();
        ASSERT_EQ(int(result.size()), 3 * c.triangles) << c.name;
        // The absolute value lets both windings of the square share the expected area 4.
        EXPECT_NEAR(std::abs(triangulator.area), c.area, 1e-5f) << c.name;
        float covered = 0;
        for (std::size_t i = 0; i < result.size(); i += 3) {
            float a = SignedArea(c.corners, result[i], result[i + 1], result[i + 2]);
            EXPECT_LE(a, 0) << c.name << " triangle " << i / 3;
            // Clockwise areas are negative, so subtracting adds them up: the square's two
            // triangles of -2 give 4.
            covered -= a;
        }
        EXPECT_NEAR(covered, c.area, 1e-5f) << c.name;
    }
}

TEST(ZavTriangulator, GivingUpKeepsTheWinding) {
    // A bow tie crosses itself: no full cover exists.
    std::vector<Vector3> bowTie = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
    std::vector<int> result = ZavTriangulator(bowTie).Triangulate();
    // No count is checked, so an empty result passes as well.
    for (std::size_t i = 0; i < result.size(); i += 3)
        EXPECT_LE(SignedArea(bowTie, result[i], result[i + 1], result[i + 2]), 0);
    // A repeated corner blocks every ear next to it; what is found still faces one way.
    std::vector<Vector3> repeated = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    result = ZavTriangulator(repeated).Triangulate();
    for (std::size_t i = 0; i < result.size(); i += 3)
        EXPECT_LE(SignedArea(repeated, result[i], result[i + 1], result[i + 2]), 0);
}

TEST(ZavTriangulator, InsideTestCountsEdgesAndSignedArea) {
    using engine::Vector2;
    const Vector2 A(0, 0), B(2, 0), C(0, 2);
    EXPECT_TRUE(ZavTriangulator::InsideTriangle(A, B, C, {0.5f, 0.5f}));
    EXPECT_TRUE(ZavTriangulator::InsideTriangle(A, B, C, {1, 0}));  // on an edge
    EXPECT_TRUE(ZavTriangulator::InsideTriangle(A, B, C, {0, 0}));  // a corner
    EXPECT_FALSE(ZavTriangulator::InsideTriangle(A, B, C, {2, 2}));
    // The sign of the area tells the winding: positive for counter-clockwise corners, negative for
    // clockwise ones.
    EXPECT_NEAR(ZavTriangulator({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).Area(), 0.5f, 1e-6f);
    EXPECT_NEAR(ZavTriangulator({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}).Area(), -0.5f, 1e-6f);
}
