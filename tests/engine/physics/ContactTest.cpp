#include <cmath>

#include "PhysicsScene.h"

namespace engine::testing {
namespace {

using ContactTest = PhysicsScene;

TEST_F(ContactTest, LandingReportsOneEnterWithNormalAndImpactSpeed) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    GameObject* ball = Ball({0, 2.5f, 0});
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    Seconds(3);  // lands after ~0.64 s, then rests
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const Collision& hit = ballLog->collisions[0];
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(hit.gameObject(), floor);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
    float impact = std::sqrt(2 * 9.81f * 2.0f);
    EXPECT_NEAR(-hit.relativeVelocity.y, impact, impact * 0.08f);
    const Collision& seen = floorLog->collisions[0];
    EXPECT_EQ(seen.collider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(seen.rigidbody(), Body(ball));
    EXPECT_NEAR(seen.normal.y, -1, 1e-3f);
    EXPECT_NEAR(seen.relativeVelocity.y, impact, impact * 0.08f);
}

TEST_F(ContactTest, BounceAndReturnIsANewContact) {
    Floor();
    GameObject* ball = Ball({0, 2.5f, 0});
    auto* log = ball->AddComponent<ContactRecorder>();
    Seconds(2);
    ASSERT_EQ(log->collisions.size(), 1u);
    Body(ball)->SetVelocity({0, 6, 0});
    Seconds(2);
    EXPECT_EQ(log->collisions.size(), 2u);
}

TEST_F(ContactTest, TriggerEnterFiresOncePerEntry) {
    GameObject* gate = Box({0, 0, 0}, {4, 1, 4});
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* gateLog = gate->AddComponent<ContactRecorder>();
    Floor()->transform()->SetPosition({0, -5.5f, 0});  // floor top at -5
    GameObject* ball = Ball({0, 3, 0});
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    Seconds(2);  // through the gate, resting below it
    ASSERT_EQ(gateLog->triggers.size(), 1u);
    EXPECT_EQ(gateLog->triggers[0], ball->GetComponent<SphereCollider>());
    ASSERT_EQ(ballLog->triggers.size(), 1u);
    EXPECT_EQ(ballLog->triggers[0], gate->GetComponent<BoxCollider>());
    EXPECT_EQ(ballLog->collisions.size(), 1u);  // the floor only: the gate never blocks
    // Parked inside the gate: still one entry.
    ball->transform()->SetPosition({0, 0, 0});
    Body(ball)->SetUseGravity(false);
    Body(ball)->SetVelocity({0, 0, 0});
    Seconds(1);
    EXPECT_EQ(gateLog->triggers.size(), 2u);
    Seconds(1);
    EXPECT_EQ(gateLog->triggers.size(), 2u);
    // Hidden and shown again inside: a new entry.
    ball->SetActive(false);
    Steps(1);
    ball->SetActive(true);
    Steps(1);
    EXPECT_EQ(gateLog->triggers.size(), 3u);
}

TEST_F(ContactTest, TriggerRespectsTheLayerMatrixAndIgnoresStaticColliders) {
    world_->IgnoreLayerCollision(9, 4);
    GameObject* water = Box({0, 0, 0}, {4, 1, 4}, 4);
    water->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* log = water->AddComponent<ContactRecorder>();
    Box({1, 0, 0}, {1, 1, 1});  // a static box inside the water
    Ball({0, 3, 0}, 9);
    Ball({1.5f, 3, 1}, 0);
    Seconds(1.5f);
    ASSERT_EQ(log->triggers.size(), 1u);
    EXPECT_EQ(log->triggers[0]->gameObject()->layer(), 0);
}

// Hides its object from inside a callback, like a box taking a ball in.
class HideOnTrigger : public ComponentOf<HideOnTrigger> {
public:
    void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
};

TEST_F(ContactTest, ObjectHiddenDuringDispatchGetsNoFurtherCallbacks) {
    GameObject* gate = Box({0, 0, 0}, {6, 1, 6});
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* gateLog = gate->AddComponent<ContactRecorder>();
    GameObject* first = Ball({-1, 1.2f, 0});
    first->AddComponent<HideOnTrigger>();
    auto* firstLog = first->AddComponent<ContactRecorder>();  // after the hider: skipped
    GameObject* second = Ball({1, 1.2f, 0});
    auto* secondLog = second->AddComponent<ContactRecorder>();
    Seconds(0.5f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(firstLog->triggers.empty());
    ASSERT_EQ(secondLog->triggers.size(), 1u);
    // The gate heard of the first ball before it hid, and of the second.
    EXPECT_EQ(gateLog->triggers.size(), 2u);
}

// Destroys its own object on its first contact.
class DestroySelfOnContact : public ComponentOf<DestroySelfOnContact> {
public:
    void OnCollisionEnter(const Collision&) override { Destroy(gameObject()); }
};

class CountContacts : public ComponentOf<CountContacts> {
public:
    explicit CountContacts(int* counter) : counter_(counter) {}
    void OnCollisionEnter(const Collision&) override { ++*counter_; }

private:
    int* counter_;
};

TEST_F(ContactTest, ObjectDestroyedDuringDispatchGetsNoFurtherCallbacks) {
    int ballCount = 0, floorCount = 0;
    Floor()->AddComponent<CountContacts>(&floorCount);
    GameObject* ball = Ball({0, 0.49f, 0});
    ball->AddComponent<DestroySelfOnContact>();
    ball->AddComponent<CountContacts>(&ballCount);
    Ref<GameObject> ref(ball);
    Steps(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ballCount, 0);
    EXPECT_LE(floorCount, 1);  // heard it only if its turn came before the ball's
}

}  // namespace
}  // namespace engine::testing
