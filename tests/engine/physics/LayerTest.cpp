/*
 * Checks that the layer matrix decides which bodies rest on each other, whether it is set before
 * the scene is built or changed while bodies lie still. Balls that lose their floor are recognised
 * by falling below y = 0. The last test covers the mapping between layer names, numbers and mask
 * bits.
 */
#include "PhysicsScene.h"

namespace engine::testing {
namespace {

constexpr int kFloor = 6, kBall = 9, kLevelBall = 11;

using LayerTest = PhysicsScene;

TEST_F(LayerTest, MatrixLetsOnePairPassAndStopsAnother) {
    world_->IgnoreLayerCollision(kBall, kFloor);
    Floor(kFloor);
    GameObject* cleared = Ball({0, 2, 0}, kBall);
    GameObject* heap = Ball({3, 2, 0}, kLevelBall);
    Seconds(2);
    // Free fall for 2 s covers about 19.6, so a ball that passes the floor is near y = -17.6 by
    // now.
    EXPECT_LT(cleared->transform()->position().y, -5);
    EXPECT_NEAR(heap->transform()->position().y, 0.5f, 0.02f);
    EXPECT_FALSE(world_->GetLayerCollision(kFloor, kBall));
    EXPECT_TRUE(world_->GetLayerCollision(kFloor, kLevelBall));
    EXPECT_EQ(world_->CollisionMask(kBall) & LayerBit(kFloor), 0u);
}

TEST_F(LayerTest, LayerChangeTakesEffectAtTheNextStep) {
    world_->IgnoreLayerCollision(kBall, kFloor);
    Floor(kFloor);
    // A resting heap of two; the lower ball leaves it by changing layer while asleep.
    GameObject* lower = Ball({0, 0.5f, 0}, kLevelBall);
    GameObject* upper = Ball({0, 1.5f, 0}, kLevelBall);
    Seconds(3);
    ASSERT_TRUE(Body(lower)->IsSleeping());
    lower->SetLayer(kBall);
    // Queries see the new layer at once.
    EXPECT_EQ(world_->OverlapSphere({0, 0.5f, 0}, 0.1f, LayerBit(kBall)).size(), 1u);
    // Nothing here wakes the ball or pushes it, so the layer change alone must get a sleeping body
    // moving within one step.
    Steps(1);
    EXPECT_LT(lower->transform()->position().y, 0.5f);
    Seconds(1);
    EXPECT_LT(lower->transform()->position().y, -1);
    // The ball above lost its support, woke up and came down.
    EXPECT_NEAR(upper->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(LayerTest, MatrixChangedAtRunTimeAppliesToRestingBodies) {
    Floor(kFloor);
    GameObject* ball = Ball({0, 0.5f, 0}, kBall);
    Seconds(3);
    world_->IgnoreLayerCollision(kBall, kFloor);
    Seconds(1);
    EXPECT_LT(ball->transform()->position().y, -1);
}

TEST_F(LayerTest, LayerNamesAndMasks) {
    world_->SetLayerName(kLevelBall, "LevelBall");
    world_->SetLayerName(8, "Obstacle");
    world_->SetLayerName(12, "Wall");
    EXPECT_EQ(world_->NameToLayer("Default"), 0);
    EXPECT_EQ(world_->NameToLayer("LevelBall"), kLevelBall);
    EXPECT_EQ(world_->NameToLayer("Nothing"), -1);
    EXPECT_EQ(world_->LayerToName(kLevelBall), "LevelBall");
    EXPECT_EQ(world_->GetMask({"LevelBall"}), 2048u);
    // Bits 8, 11 and 12 add up: 256 + 2048 + 4096 = 6400. An unknown name adds no bit.
    EXPECT_EQ(world_->GetMask({"Obstacle", "LevelBall", "Wall"}), 6400u);
    EXPECT_EQ(world_->GetMask({"Nothing"}), 0u);
}

}  // namespace
}  // namespace engine::testing
