/*
 * Checks the overlap and ray queries of the physics world against shapes whose distances can be
 * worked out by hand. Gravity is off, so the numbers in a test still hold after it steps the
 * world. Most cases come in pairs just inside and just outside a surface, which shows that the
 * real shape is tested and not a rough bound.
 */
#include "PhysicsScene.h"

namespace engine::testing {
namespace {

constexpr int kObstacle = 8, kLevelBall = 11, kWall = 12, kPlayer = 7;

class QueryTest : public PhysicsScene {
protected:
    void SetUp() override {
        Start();
        world_->SetGravity({0, 0, 0});  // everything stays where it is put
    }
};

TEST_F(QueryTest, OverlapSphereFiltersByMaskAndComesNearestFirst) {
    GameObject* far = Ball({2.2f, 0, 0}, kLevelBall);
    GameObject* near = Ball({1, 0, 0}, kLevelBall);
    GameObject* tieA = Ball({0, 1.5f, 0}, kLevelBall);
    GameObject* tieB = Ball({0, -1.5f, 0}, kLevelBall);
    GameObject* shooter = Ball({0, 0, 0}, kPlayer);
    GameObject* wall = Box({-2, 0, 0}, {1, 4, 4}, kWall);
    GameObject* outside = Ball({3.1f, 0, 0}, kLevelBall);  // 3.1 - 0.5 > 2.5
    (void)outside;

    // The centres lie 1, 1.5, 1.5 and 2.2 away. The shooter and the wall are also in reach, but
    // the mask leaves them out.
    auto heap = world_->OverlapSphere({0, 0, 0}, 2.5f, LayerBit(kLevelBall));
    ASSERT_EQ(heap.size(), 4u);
    EXPECT_EQ(heap[0]->gameObject(), near);
    EXPECT_EQ(heap[1]->gameObject(), tieA);  // equal distance: first made, first listed
    EXPECT_EQ(heap[2]->gameObject(), tieB);
    EXPECT_EQ(heap[3]->gameObject(), far);

    // Without a mask the shooter and the wall join the four balls. The shooter comes first because
    // it sits at the query's own centre.
    auto all = world_->OverlapSphere({0, 0, 0}, 2.5f);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0]->gameObject(), shooter);
    // The wall's near face is at x = -1.5, so a radius of 1.6 reaches it and 1.4 does not.
    auto walls = world_->OverlapSphere({0, 0, 0}, 1.6f, LayerBit(kWall));
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->gameObject(), wall);
    EXPECT_TRUE(world_->OverlapSphere({0, 0, 0}, 1.4f, LayerBit(kWall)).empty());
}

TEST_F(QueryTest, OverlapSphereCountsTouchingShapesExactly) {
    Ball({1, 0, 0});
    Box({0, 0, 3}, {1, 1, 1})->transform()->SetRotation(math::Euler(0, 45, 0));
    Steps(1);
    struct Case {
        Vector3 centre;
        float radius;
        std::size_t expected;
    };
    // The turned box's nearest corner is at z = 2.293. From z = 1.8 a radius of 0.45 ends at 2.25,
    // short of it, while 0.5 ends at 2.3 and touches. Unturned, the box would start at 2.5 and
    // both would miss.
    const Case cases[] = {
        {{0, 0, 0}, 0.49f, 0},                                 // ball surface at x = 0.5
        {{0, 0, 0}, 0.51f, 1},    {{0.8f, 0.1f, 0}, 0.1f, 1},  // inside the ball
        {{0, 0, 1.8f}, 0.45f, 0},  // the turned box's corner is at z = 3 - 0.707
        {{0, 0, 1.8f}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(world_->OverlapSphere(c.centre, c.radius).size(), c.expected);
    }
}

TEST_F(QueryTest, OverlapBoxFindsTheBandOfTheHeap) {
    for (int i = 0; i < 10; ++i)
        Ball({float(i) - 5, 10 + float(i), 0}, kLevelBall);
    Ball({0, 13, 0}, kPlayer);
    // The second argument holds half extents: 1 around y = 13 gives the band 12 to 14, and the 5
    // used further down gives 8 to 18.
    auto band = world_->OverlapBox({0, 13, 0}, {30, 1, 5}, LayerBit(kLevelBall));
    // Centres at heights 10..19 reach into the band y 12..14 from 11.5 to 14.5.
    ASSERT_EQ(band.size(), 3u);
    // Distances from (0, 13) are about 1.41 for (-1, 14), 2 for (-2, 13) and 3.16 for (-3, 12), so
    // the order does not follow height.
    EXPECT_FLOAT_EQ(band[0]->worldCenter().y, 14);  // (-1, 14) is nearest to (0, 13)
    EXPECT_FLOAT_EQ(band[1]->worldCenter().y, 13);
    EXPECT_FLOAT_EQ(band[2]->worldCenter().y, 12);
    auto wide = world_->OverlapBox({0, 13, 0}, {30, 5, 5}, LayerBit(kLevelBall));
    EXPECT_EQ(wide.size(), 9u);  // 10..18; the ball at 19 starts at 18.5
    // A turned box and a mesh are seen by the exact tests too.
    Box({20, 0, 0}, {2, 2, 2})->transform()->SetRotation(math::Euler(0, 0, 45));
    GameObject* ramp = scene().CreateGameObject("Ramp");
    ramp->transform()->SetPosition({-20, 0, 0});
    ramp->AddComponent<MeshCollider>(std::vector<Vector3>{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}},
                                     std::vector<std::uint32_t>{0, 1, 2});
    Steps(1);
    EXPECT_EQ(world_->OverlapBox({21.3f, 0, 0}, {0.1f, 0.1f, 0.1f}).size(), 1u);  // corner at 21.41
    EXPECT_TRUE(world_->OverlapBox({21.6f, 0, 0}, {0.1f, 0.1f, 0.1f}).empty());
    // The ramp is one flat triangle at y = 0. This box spans y -0.05 to 0.15 and crosses it; the
    // next starts at 0.4 and misses. The spheres work alike: 0.2 above is within a radius of 0.25,
    // 0.3 is not.
    EXPECT_EQ(world_->OverlapBox({-20, 0.05f, 0}, {0.2f, 0.1f, 0.2f}).size(), 1u);
    EXPECT_TRUE(world_->OverlapBox({-20, 0.5f, 0}, {0.2f, 0.1f, 0.2f}).empty());
    EXPECT_EQ(world_->OverlapSphere({-20, 0.2f, 0}, 0.25f).size(), 1u);
    EXPECT_TRUE(world_->OverlapSphere({-20, 0.3f, 0}, 0.25f).empty());
}

TEST_F(QueryTest, QueriesNeverSeeTriggers) {
    GameObject* gate = Box({0, 0, 0}, {4, 4, 4});
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    EXPECT_TRUE(world_->OverlapSphere({0, 0, 0}, 1).empty());
    EXPECT_TRUE(world_->OverlapBox({0, 0, 0}, {1, 1, 1}).empty());
    EXPECT_FALSE(world_->Raycast({0, -10, 0}, {0, 1, 0}).has_value());
}

TEST_F(QueryTest, RaycastReturnsTheFirstHitInTheMask) {
    GameObject* ball = Ball({0, 5, 0}, kLevelBall);
    GameObject* wall = Box({0, 10, 0}, {10, 1, 10}, kWall);
    Ball({0, 2, 0}, kPlayer);
    const LayerMask aim = LayerBit(kObstacle) | LayerBit(kLevelBall) | LayerBit(kWall);
    // The direction has length 2, yet the distance must come back as 4.5 in world units. The
    // player's ball at y = 2 is nearer but outside the mask, so the ray goes through it.
    auto hit = world_->Raycast({0, 0, 0}, {0, 2, 0}, 10000, aim);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject(), ball);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, -1, 1e-3f);
    EXPECT_EQ(hit->rigidbody(), Body(ball));

    auto wallHit = world_->Raycast({0, 0, 0}, {0, 1, 0}, 10000, LayerBit(kWall));
    ASSERT_TRUE(wallHit.has_value());
    EXPECT_EQ(wallHit->gameObject(), wall);
    EXPECT_NEAR(wallHit->distance, 9.5f, 1e-3f);
    // The first surface is at 4.5, beyond a limit of 4. A direction of zero length must give no
    // hit, and nothing lies below the origin.
    EXPECT_FALSE(world_->Raycast({0, 0, 0}, {0, 1, 0}, 4, aim).has_value());  // too short
    EXPECT_FALSE(world_->Raycast({0, 0, 0}, {0, 0, 0}, 100, aim).has_value());
    EXPECT_FALSE(world_->Raycast({0, 0, 0}, {0, -1, 0}).has_value());
    // No limit reaches far away.
    Box({0, 0, 5000}, {1, 1, 1}, 0);
    // The mask 1 is the bit of layer 0, the layer this box was given.
    EXPECT_TRUE(world_->Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(), 1)
                    .has_value());
}

TEST_F(QueryTest, RaycastStartingInsideAColliderIgnoresIt) {
    Ball({0, 0, 0});
    GameObject* beyond = Ball({0, 3, 0});
    // The ray leaves the first ball through its surface at y = 0.5, and that exit must not count
    // as a hit either.
    auto hit = world_->Raycast({0, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject(), beyond);
}

}  // namespace
}  // namespace engine::testing
