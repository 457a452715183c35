/*
 * Sets up small scenes of balls, boxes and floors, advances the simulation by steps of 0.02 s and
 * checks where bodies end up, how fast they are and whether they sleep. Expected heights follow
 * from geometry: a ball of radius 0.5 on a surface at 0 rests with its centre at 0.5. Expected
 * velocities are worked out per step. Positions pass both ways between Transform and Rigidbody, so
 * tests move objects through either side and read back the other. Tests that loop over cases call
 * Start() for each one, so that no case inherits bodies from the last.
 */
#include <cmath>

#include "PhysicsScene.h"

namespace engine::testing {
namespace {

using BodyTest = PhysicsScene;

TEST_F(BodyTest, BallComesToRestOnBoxAndMeshFloors) {
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh floor" : "box floor");
        Start();
        if (mesh) {
            GameObject* floor = scene().CreateGameObject("Floor");
            // Both triangles wind so that their normals point up: for 0, 2, 1 the edges (40, 0,
            // 40) and (40, 0, 0) have the cross product (0, 1600, 0).
            floor->AddComponent<MeshCollider>(
                std::vector<Vector3>{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}},
                std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
        } else {
            Floor();
        }
        GameObject* ball = Ball({0, 3, 0});
        Seconds(4);
        EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
        EXPECT_LT(glm::length(Body(ball)->velocity()), 0.05f);
        EXPECT_TRUE(Body(ball)->IsSleeping());
    }
}

// Static colliders sleep (a resting ball against them costs nothing): whatever changes under a
// sleeping ball must still wake it.
TEST_F(BodyTest, SleepingBallWakesWhenWhatHoldsItChanges) {
    struct Case {
        const char* name;
        void (*change)(GameObject* floor, GameObject* ball);
        // Height of the surface below plus the radius of 0.5: the ledge lowered to -2 gives -1.5,
        // and the ground at -4 gives -3.5.
        float restY;
    } cases[] = {
        {"floor moved down",
         [](GameObject* f, GameObject*) {
             f->transform()->SetPosition(f->transform()->position() - Vector3(0, 2, 0));
         },
         -1.5f},
        {"floor switched off", [](GameObject* f, GameObject*) { f->SetActive(false); }, -3.5f},
        {"ball teleported over the ledge",
         [](GameObject*, GameObject* b) {
             // The ledge ends at x = -1, a full unit away and more than the radius, so only the
             // ground can stop the ball.
             Body(b)->SetPosition({0, 0.5f, 0});
         },
         -3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Box({0, -4.5f, 0}, {40, 1, 40});                     // the ground, top at -4
        GameObject* floor = Box({-3, -0.5f, 0}, {4, 1, 4});  // a ledge, top at 0, x in [-5, -1]
        GameObject* ball = Ball({-3, 0.5f, 0});
        Seconds(2);
        // Has to hold before the change, or the case would say nothing about waking.
        ASSERT_TRUE(Body(ball)->IsSleeping());
        c.change(floor, ball);
        Seconds(3);
        EXPECT_NEAR(ball->transform()->position().y, c.restY, 0.05f);
        // A query sees the ball where it rests now.
        EXPECT_EQ(world_->OverlapSphere(ball->transform()->position(), 0.1f).size(), 1u);
    }
}

TEST_F(BodyTest, KinematicBallIgnoresGravityAndCollisionsButCarriesOthers) {
    Floor();
    GameObject* still = Ball({0, 2, 0});
    Body(still)->SetKinematic(true);
    auto* log = still->AddComponent<ContactRecorder>();
    // The offset of 0.3 tilts the contact, so the ball slides off to the side instead of balancing
    // on top.
    GameObject* falling = Ball({0.3f, 5, 0});
    Seconds(3);
    // Compared exactly: neither gravity nor the hit may move a kinematic body at all.
    EXPECT_EQ(still->transform()->position(), Vector3(0, 2, 0));
    ASSERT_GE(log->collisions.size(), 1u);  // hit, and deflected aside
    EXPECT_EQ(log->collisions[0].gameObject(), falling);
    EXPECT_GT(std::fabs(falling->transform()->position().x), 1.0f);
    // Back to dynamic: it falls to the floor.
    Body(still)->SetKinematic(false);
    Seconds(3);
    // The resting height is 0.5; from 2 the ball can get here only by falling.
    EXPECT_LT(still->transform()->position().y, 0.6f);
}

TEST_F(BodyTest, EachForceModeChangesVelocityByTheExpectedAmount) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // velocity change along x after one step of 0.02 s
    };
    // With a push of 10 and mass 2 the changes are 0.1, 0.2, 5 and 10. A mass other than 1
    // separates the modes that divide by it from those that do not.
    const Case cases[] = {
        {ForceMode::Force, 2, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 2, 10.0f * 0.02f},
        {ForceMode::Impulse, 2, 10.0f / 2},
        {ForceMode::VelocityChange, 2, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Start();
        GameObject* ball = Ball({0, 0, 0});
        Rigidbody* rb = Body(ball);
        rb->SetUseGravity(false);
        rb->SetMass(c.mass);
        // The starting speed of 1 shows that a force adds to the velocity instead of replacing it.
        rb->SetVelocity({1, 0, 0});
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, 1 + c.expected, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
        // A force lasts one step only.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, 1 + c.expected, 1e-4f);
    }
}

TEST_F(BodyTest, DragDividesVelocityEveryStep) {
    GameObject* ball = Ball({0, 0, 0});
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    Steps(2);
    // Each step divides by 1 + 5 * 0.02 = 1.1, so 10 becomes 9.09 and then 8.26. Multiplying by 1
    // - 0.1 instead would give 8.1.
    EXPECT_NEAR(rb->velocity().x, 10 / (1.1f * 1.1f), 1e-4f);
}

TEST_F(BodyTest, OwnGravityOffSurvivesWorldGravityChanges) {
    GameObject* floating = Ball({0, 5, 0});
    Body(floating)->SetUseGravity(false);
    GameObject* falling = Ball({3, 5, 0});
    world_->SetGravity({0, -20, 0});
    // At 20 per second squared, half a second is a fall of about 2.5, from 5 to well below the
    // limit of 3.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 5);
    EXPECT_LT(falling->transform()->position().y, 3.0f);
    // Gravity switched back on must be the world's current one: at 9.81 the ball would drop only
    // about 1.2 and stay above 3.
    Body(floating)->SetUseGravity(true);
    Seconds(0.5f);
    EXPECT_LT(floating->transform()->position().y, 3.0f);
}

TEST_F(BodyTest, MovePositionActsAtTheNextStep) {
    GameObject* ball = Ball({0, 0, 0});
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 1, 0});
    rb->MovePosition({5, 0, 0});
    // The request is only stored; the body stays put until the step.
    EXPECT_EQ(rb->position(), Vector3(0, 0, 0));
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 5, 1e-5f);
    EXPECT_NEAR(ball->transform()->position().y, 0.02f, 1e-5f);  // kept its velocity
    // The jump of 5 units must not turn into speed.
    EXPECT_NEAR(rb->velocity().y, 1, 1e-5f);

    // A kinematic body sweeps to its target and pushes what is in the way.
    GameObject* pusher = Ball({-3, 5, 0});
    Body(pusher)->SetKinematic(true);
    // The centres are 1.1 apart and the radii add up to 1, which leaves a gap of 0.1 for the
    // pusher to close.
    GameObject* target = Ball({-1.9f, 5, 0});
    Body(target)->SetUseGravity(false);
    for (int i = 1; i <= 10; ++i) {
        // 0.1 per step of 0.02 s is a speed of 5, which the contact passes on to the target.
        Body(pusher)->MovePosition({-3 + 0.1f * i, 5, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, -2, 1e-5f);
    EXPECT_GT(Body(target)->velocity().x, 1.0f);
}

TEST_F(BodyTest, TransformMovedByGameCodeTeleportsTheBody) {
    Floor();
    GameObject* ball = Ball({0, 0.5f, 0});
    Seconds(3);
    ASSERT_TRUE(Body(ball)->IsSleeping());
    // Written to the Transform, not to the body: the next step has to notice the change and wake
    // the sleeping ball.
    ball->transform()->SetPosition({4, 6, 0});
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 4, 1e-5f);
    EXPECT_LT(ball->transform()->position().y, 6);  // awake and falling from there
    // Nothing is left behind at the old resting place for queries to find.
    EXPECT_TRUE(world_->OverlapSphere({0, 0.5f, 0}, 0.1f).empty());
}

TEST_F(BodyTest, DeactivatedBallLeavesTheWorldAndComesBackWithItsVelocity) {
    GameObject* ball = Ball({0, 0, 0});
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetVelocity({3, 0, 0});
    Steps(5);
    Vector3 parked = ball->transform()->position();
    ball->SetActive(false);
    // The body is gone from the count and from queries at once, before any step runs.
    EXPECT_EQ(world_->bodyCount(), 0u);
    EXPECT_TRUE(world_->OverlapSphere(parked, 1).empty());
    Steps(10);
    EXPECT_EQ(ball->transform()->position(), parked);
    ball->SetActive(true);
    EXPECT_EQ(world_->bodyCount(), 1u);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-5f);
    Steps(5);
    // Five steps of 0.02 s at speed 3 add 0.3; the ten steps spent inactive add nothing.
    EXPECT_NEAR(ball->transform()->position().x, parked.x + 5 * 3 * 0.02f, 1e-4f);
}

TEST_F(BodyTest, ReactivatedBallStartsWhereGameCodePutItWhileHidden) {
    GameObject* ball = Ball({0, 5, 0});
    Steps(3);
    ball->SetActive(false);
    ball->transform()->SetPosition({10, 2, 0});
    ball->SetActive(true);
    Body(ball)->SetVelocity({0, 0, 5});
    // The new place is already the body's own before a step runs, so the step starts from there
    // and not from the spot where it was hidden.
    EXPECT_EQ(Body(ball)->position(), Vector3(10, 2, 0));
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().z, 0.1f, 1e-4f);
}

TEST_F(BodyTest, InstantiatedCopiesGetTheirOwnBodies) {
    // Built outside the scene, so its own body never enters the world and the count below covers
    // the two copies alone.
    GameObject templateBall("Template");
    auto* rb = templateBall.AddComponent<Rigidbody>();
    rb->SetMass(3);
    rb->SetDrag(0.5f);
    templateBall.AddComponent<SphereCollider>(0.25f);
    Floor();
    GameObject* a = Instantiate(templateBall, {0, 2, 0}, math::Identity());
    GameObject* b = Instantiate(templateBall, {3, 2, 0}, math::Identity());
    EXPECT_FALSE(rb->inWorld());
    EXPECT_EQ(world_->bodyCount(), 2u);
    EXPECT_FLOAT_EQ(Body(a)->mass(), 3);
    EXPECT_FLOAT_EQ(Body(b)->drag(), 0.5f);
    Seconds(3);
    // The template's radius of 0.25 came along with the copy.
    EXPECT_NEAR(a->transform()->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(b->transform()->position().y, 0.25f, 0.02f);
}

// A ball held in a plane (position z and rotation about x and y frozen) keeps to it whatever
// pushes it, and so does its copy; let go, it moves along z again.
TEST_F(BodyTest, FrozenAxesStayStillWhateverPushes) {
    namespace Frozen = RigidbodyConstraints;
    const unsigned inPlane =
        Frozen::FreezePositionZ | Frozen::FreezeRotationX | Frozen::FreezeRotationY;
    Floor();
    GameObject* held = Ball({0, 0.5f, 0});
    Body(held)->SetConstraints(inPlane);
    // Copied after the constraints were set, so the copy must carry them without a call of its
    // own.
    GameObject* copy = Instantiate(*held, {4, 0.5f, 0}, math::Identity());
    EXPECT_EQ(Body(copy)->constraints(), inPlane);
    for (GameObject* ball : {held, copy}) {
        Rigidbody* body = Body(ball);
        // Each call mixes frozen and free axes or pushes along a frozen one; the frozen parts must
        // be gone at once, before any step.
        body->SetVelocity({1, 0, 2});
        body->AddForce({0, 0, 3}, ForceMode::Impulse);
        body->AddForce({0, 0, 3}, ForceMode::VelocityChange);
        body->AddTorque({3, 0, 3}, ForceMode::VelocityChange);
        EXPECT_EQ(body->velocity().z, 0.0f);
        EXPECT_EQ(body->angularVelocity().x, 0.0f);
    }
    // A free ball thrown at the held one along a slant.
    GameObject* thrown = Ball({-3, 0.5f, -1.2f});
    // The path crosses x = 0 at z = -0.2, beside the held ball's centre line, so a hit pushes it
    // partly along z.
    Body(thrown)->SetVelocity({6, 0, 2});
    Seconds(2);
    for (GameObject* ball : {held, copy}) {
        // Exact zeros: frozen axes may not drift even by rounding.
        EXPECT_EQ(ball->transform()->position().z, 0.0f);
        EXPECT_EQ(Body(ball)->angularVelocity().x, 0.0f);
        EXPECT_EQ(Body(ball)->angularVelocity().y, 0.0f);
    }
    EXPECT_GT(held->transform()->position().x, 1.0f) << "it still moves in its plane";
    EXPECT_NE(thrown->transform()->position().z, -1.2f) << "the free ball was deflected";
    // Comes before the new velocity, because the part along z would be dropped while that axis is
    // frozen.
    Body(held)->SetConstraints(Frozen::None);
    Body(held)->SetVelocity({0, 0, 2});
    Seconds(0.5f);
    EXPECT_GT(held->transform()->position().z, 0.5f);
}

TEST_F(BodyTest, ShrunkBallSinksToItsNewRadius) {
    Floor();
    GameObject* ball = Ball({0, 0.5f, 0});
    Seconds(1);
    ball->GetComponent<SphereCollider>()->SetRadius(0.25f);
    // The probe spans heights 0.8 to 1.0. The old ball reached up to 1.0, while the smaller one
    // ends at 0.75 even before it sinks, so the query must use the new radius without a step.
    EXPECT_TRUE(world_->OverlapSphere({0, 0.9f, 0}, 0.1f).empty());
    Seconds(2);
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
    // The object's scale shrinks the collider too.
    ball->transform()->SetLocalScale(Vector3(2));
    Seconds(2);
    // A scale of 2 on the radius of 0.25 gives 0.5, so the ball is lifted from 0.25 to this
    // height.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, CompoundBodyRestsOnItsLowestCollider) {
    Floor();
    GameObject* go = scene().CreateGameObject("Dumbbell");
    go->transform()->SetPosition({0, 3, 0});
    go->AddComponent<Rigidbody>();
    // The centres are offsets within the object: the two spheres share one body and sit on either
    // side of its origin.
    go->AddComponent<SphereCollider>(0.5f)->SetCenter({-1, 0, 0});
    go->AddComponent<SphereCollider>(0.5f)->SetCenter({1, 0, 0});
    Seconds(4);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.03f);
    // The second sphere covers x from 0.5 to 1.5 around the object, so a probe at 1.4 touches it
    // but neither the first sphere nor the floor.
    auto found = world_->OverlapSphere(go->transform()->position() + Vector3(1.4f, 0, 0), 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], go->GetComponents<SphereCollider>()[1]);
}

TEST_F(BodyTest, RemovingTheBodyLeavesItsColliderStatic) {
    GameObject* ball = Ball({0, 5, 0});
    Destroy(Body(ball));
    // The component is removed while the step runs, not inside Destroy.
    Steps(1);
    EXPECT_EQ(ball->GetComponent<Rigidbody>(), nullptr);
    // Taken after that step, so any movement before the body was gone does not count.
    Vector3 p = ball->transform()->position();
    Seconds(1);
    EXPECT_EQ(ball->transform()->position(), p);
    EXPECT_EQ(world_->OverlapSphere(p, 0.1f).size(), 1u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

using BodyDestroyTest = PhysicsScene;

// A level rebuilt in the middle of a frame puts new balls where the old ones still are until
// the frame ends: the old ones must already be out of the world at the next step.
TEST_F(BodyDestroyTest, ObjectMarkedForDestructionLeavesTheWorldAtTheNextStep) {
    Floor();
    GameObject* old = Ball({0, 0.5f, 0});
    Seconds(1);
    Destroy(old);
    GameObject* fresh = Ball({0, 0.5f, 0});  // exactly where the old one stands
    Seconds(1);
    // Two balls in the same place would be pushed apart, so any sideways shift means the old one
    // was still taking part.
    EXPECT_NEAR(fresh->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(fresh->transform()->position().y, 0.5f, 0.02f)
        << "no blast apart from the old ball";
    EXPECT_LT(glm::length(Body(fresh)->velocity()), 0.05f);
}

// A whole heap leaving in one step (a level restart) takes its contacts with it, and what it
// held falls and lands as usual.
TEST_F(BodyDestroyTest, AHeapLeavingAtOnceWakesWhatItHeld) {
    Floor();
    std::vector<GameObject*> row;
    // Centres run from -11.5 to 11.5 at a spacing of one diameter, so neighbours just touch and
    // the middle pair sits at -0.5 and 0.5.
    for (int i = 0; i < 24; ++i)
        row.push_back(Ball({-11.5f + float(i), 0.5f, 0}));
    // The height is 0.5 + sqrt(1 - 0.25), about 1.37: centres one diameter apart, with half a unit
    // of that sideways.
    GameObject* onTop = Ball({0, 1.37f, 0});  // in the notch between the two middle balls
    // Stands clear of the row, to show that a body not touching the heap is left where it was.
    GameObject* beside = Ball({20, 0.5f, 0});
    Seconds(2);
    ASSERT_TRUE(Body(onTop)->IsSleeping());
    // Confirms that the ball rests on the row and has not slipped through to the floor, where it
    // would be at 0.5.
    ASSERT_GT(onTop->transform()->position().y, 1.2f);
    for (GameObject* ball : row)
        Destroy(ball);
    Seconds(2);
    EXPECT_NEAR(onTop->transform()->position().y, 0.5f, 0.02f) << "fell to the floor";
    EXPECT_NEAR(beside->transform()->position().y, 0.5f, 0.02f);
    // The ball from the top and the one beside it; all 24 of the row are gone.
    EXPECT_EQ(world_->bodyCount(), 2u);
    EXPECT_EQ(world_->OverlapSphere({0, 0.5f, 0}, 0.6f).size(), 2u) << "the floor and the ball";
}

}  // namespace
}  // namespace engine::testing
