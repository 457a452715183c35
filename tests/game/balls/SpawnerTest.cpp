/*
 * Checks how the spawner lays out its grid and how a level's pixels become heap balls. The layout
 * tests use a bare spawner component and read its computed positions, without any game running.
 * The other tests start a whole level and look at the heap straight afterwards, with no frames
 * run, so spawning has to finish within StartLevel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BallTestSupport.h"
#include "game/balls/BallSpawner.h"

using namespace game;
using namespace game::testing;

// With five columns the first row runs from x -2 to 2, and index 5 opens the second row, moved
// right by the offset of 1. Four columns also start at -2, so they end at 1 and sit off centre.
TEST(SpawnerTest, StaggeredGridCentredOnTheSpawner) {
    engine::GameObject holder("Spawner");
    BallSpawner* spawner = holder.AddComponent<BallSpawner>();
    spawner->horizontalSpacing = 1;
    spawner->verticalSpacing = 1;
    spawner->offset = 1;
    spawner->SetPositions(5, 2);
    ASSERT_EQ(spawner->spawnPositions.size(), 10u);
    EXPECT_EQ(spawner->spawnPositions[0], engine::Vector3(-2, 0, 0));
    EXPECT_EQ(spawner->spawnPositions[4], engine::Vector3(2, 0, 0));
    EXPECT_EQ(spawner->spawnPositions[5], engine::Vector3(-1, 0, 1));
    EXPECT_EQ(spawner->spawnPositions[6], engine::Vector3(0, 0, 1));
    EXPECT_EQ(spawner->spawnPositions[7], engine::Vector3(1, 0, 1));
    spawner->SetPositions(4, 1);
    EXPECT_EQ(spawner->spawnPositions[0], engine::Vector3(-2, 0, 0))
        << "even counts reach further left";
}

// The largest layout a level may have is what the field's slot holds: one more column or row
// would put balls into a wall or the ceiling.
TEST(SpawnerTest, TheLargestLayoutFillsTheSlotExactly) {
    engine::GameObject holder("Spawner");
    BallSpawner* spawner = holder.AddComponent<BallSpawner>();
    spawner->horizontalSpacing = Field::kHorizontalSpacing;
    spawner->verticalSpacing = Field::kVerticalSpacing;
    spawner->offset = Field::kRowOffset;
    // The grid's rows run along its z, which the field turns upward from the spawner.
    auto fits = [&](int columns, int rows) {
        spawner->SetPositions(columns, rows);
        for (const engine::Vector3& p : spawner->spawnPositions)
            if (std::abs(p.x) + Field::kBallRadius > Field::kSlotHalfWidth ||
                Field::SpawnerOrigin().y + p.z + Field::kBallRadius > Field::kCeilingY)
                return false;
        return true;
    };
    const int columns = Field::kMaxLayoutColumns, rows = Field::kMaxLayoutRows;
    EXPECT_TRUE(fits(columns, rows));
    EXPECT_FALSE(fits(columns + 1, rows));
    EXPECT_FALSE(fits(columns, rows + 1));
    EXPECT_EQ(columns, 14) << "the shipped levels are drawn for 14 x 24";
    EXPECT_EQ(rows, 24);
}

TEST(SpawnerTest, CapCountsWhitePixelsAndReadsBottomRowsFirst) {
    // 10 x 20; the cap of 150 reaches the bottom 15 rows only. The top five rows are green.
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r)
        rows.push_back(std::string(10, 'G'));
    // The last string is the bottom row. The cap takes 15 rows of 10 pixels, 150 in all, and the
    // five dots in that row leave 145 balls.
    for (int r = 0; r < 15; ++r)
        rows.push_back(r == 14 ? "BBBBB....." : std::string(10, 'B'));
    GameHarness game({MakeLevel(rows, {{BallType::Blue, 5}, {BallType::Green, 5}}, 5, 150)});
    engine::LogCapture log;
    StartLevel(game);
    std::vector<Ball*> heap = HeapBalls();
    EXPECT_EQ(heap.size(), 145u) << "five white holes still count toward the cap";
    for (Ball* b : heap)
        EXPECT_EQ(b->ballType, BallType::Blue);
    EXPECT_TRUE(log.Contains("cols:10 rows:20"));
    EXPECT_EQ(heap.front()->gameObject()->name().rfind("Blue Ball (", 0), 0u)
        << heap.front()->gameObject()->name();
}

TEST(SpawnerTest, CapOfZeroSpawnsNothingButStillAnnounces) {
    GameHarness game({MakeLevel({"BBB"}, {{BallType::Blue, 5}}, 5, 0)});
    int announced = 0;
    // Subscribed before the start because the announcement comes during StartLevel.
    BallSpawner::OnBallsSpawned.Subscribe([&] { ++announced; });
    StartLevel(game);
    EXPECT_TRUE(HeapBalls().empty());
    EXPECT_EQ(announced, 1);
}
