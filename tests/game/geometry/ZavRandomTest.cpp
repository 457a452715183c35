#include "game/geometry/ZavRandom.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace game {
namespace {

class ZavRandomTest : public ::testing::Test {
protected:
    void SetUp() override { ZavRandom::seed = 1; }
    void TearDown() override { ZavRandom::seed = 1; }
};

TEST_F(ZavRandomTest, FirstResultsFollowTheWrappedProduct) {
    // The textbook 64-bit sequence goes 16807, 282475249, 1622650073, 984943658: from the
    // third result on the 32-bit wrap of the product makes ours differ.
    const std::uint32_t expected[] = {16807u, 282475249u, 1622647863u, 947787490u, 1578127215u};
    for (std::uint32_t e : expected)
        EXPECT_EQ(ZavRandom::Generate(), e);
    EXPECT_EQ(ZavRandom::seed, 1578127215u);
}

TEST_F(ZavRandomTest, NextDoubleIsTheStateOver2To31) {
    EXPECT_FLOAT_EQ(ZavRandom::NextDouble(), 16807.0f / 2147483648.0f);
    ZavRandom::seed = 1;
    EXPECT_FLOAT_EQ(ZavRandom::value(), 16807.0f / 2147483648.0f);
    ZavRandom::seed = 1;
    EXPECT_FLOAT_EQ(ZavRandom::Value(1000), 1000 * (16807.0f / 2147483648.0f));
}

TEST_F(ZavRandomTest, StatesNextTo2To31NeverReachOne) {
    // This seed steps to 2147483644, which as a float fraction would round to exactly 1.
    ZavRandom::seed = 1328457636u;
    EXPECT_LT(ZavRandom::NextDouble(), 1.0f);
    ZavRandom::seed = 1328457636u;
    EXPECT_EQ(ZavRandom::Range(0, 4, false), 3);
    ZavRandom::seed = 1328457636u;
    EXPECT_LT(ZavRandom::Range(0.0f, 4.0f, false), 4.0f);
}

TEST_F(ZavRandomTest, IntegerRanges) {
    EXPECT_EQ(ZavRandom::Range(3, 3, false), 3);
    EXPECT_EQ(ZavRandom::Range(3, 3, true), 3);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(ZavRandom::Range(0, 2, true));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    seen.clear();
    for (int i = 0; i < 300; ++i)
        seen.insert(ZavRandom::Range(-1, 1, false));
    EXPECT_EQ(seen, (std::set<int>{-1, 0}));  // the camera shake's sideways pick
    // The width of the whole int range is worked out without overflowing.
    ZavRandom::seed = 1;
    EXPECT_EQ(
        ZavRandom::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false),
        std::numeric_limits<int>::min() + 33613);
}

TEST_F(ZavRandomTest, FloatRangeWithIncludeWidensByOne) {
    for (int i = 0; i < 200; ++i) {
        float r = ZavRandom::Range(2.0f, 3.0f, true);
        EXPECT_GE(r, 2.0f);
        EXPECT_LT(r, 4.0f);
    }
    ZavRandom::seed = 1;
    float first = 16807.0f / 2147483648.0f;
    EXPECT_FLOAT_EQ(ZavRandom::Range(2.0f, 3.0f, true), 2.0f + first * 2.0f);
}

// Two seeds wrap onto the state 0, where the generator used to return 0 for ever (every level
// then spawns one colour and cannot be won). Every other sequence stays as it was.
TEST_F(ZavRandomTest, NoSeedSticksAtZero) {
    for (std::uint32_t start : {868985321u, 1737970642u}) {
        SCOPED_TRACE(start);
        ZavRandom::seed = start;
        ZavRandom::Generate();
        std::uint32_t first = ZavRandom::Generate();
        std::uint32_t second = ZavRandom::Generate();
        EXPECT_NE(first, 0u);
        EXPECT_NE(first, second);
    }
    ZavRandom::seed = 1;
    EXPECT_EQ(ZavRandom::Generate(), 16807u);
    EXPECT_EQ(ZavRandom::Generate(), 282475249u);
}

}  // namespace
}  // namespace game
