#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PlaySupport.h"
#include "engine/physics/Rigidbody.h"

using namespace game;
using namespace game::testing;

namespace {

// Where its ball first touches something: a collision (a wall, which the ball bounces off), or,
// when the shot ends at the heap, the contact the ball was about to make with the nearest heap
// ball ahead of it (the shot test ends a shot just before the balls meet and the push wave then
// moves the heap, so the contact itself never happens in the picture of the heap at the shot).
class FirstContact : public engine::ComponentOf<FirstContact> {
public:
    bool touched = false;
    bool flying = false;
    engine::Vector3 point{0};
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (touched) return;
        touched = true;
        point = collision.point;
    }
    void Update() override {
        Ball* ball = GetComponent<Ball>();
        if (!ball || touched) return;
        if (ball->state == Ball::BallState::ShootingBall) flying = true;
        if (!flying || ball->state == Ball::BallState::ShootingBall) return;
        touched = true;
        engine::Vector3 p = transform()->position();
        engine::Vector3 dir = SafeNormalize(ball->rb()->velocity());
        float bestS = 1e9f;
        engine::Vector3 bestCentre{0};
        for (Ball* other : gameObject()->scene()->FindObjectsOfType<Ball>()) {
            if (other == ball || other->gameObject()->layer() != 11) continue;
            engine::Vector3 c = other->transform()->position();
            // Distance along the flight at which the two balls (radius 0.5 each) meet.
            engine::Vector3 m = p - c;
            float b = glm::dot(m, dir), q = glm::dot(m, m) - 1.0f;
            float disc = b * b - q;
            if (disc < 0) continue;
            float s = -b - std::sqrt(disc);
            if (s < -0.6f) continue;  // well behind: not the one it was heading for
            if (s < bestS) bestS = s, bestCentre = c;
        }
        if (bestS < 1e8f)
            point = (p + dir * bestS + bestCentre) * 0.5f;
        else
            point = p;
    }
};

// Sweeps aims from 54 degrees left to 54 right over a heap laid out as `layout` and gives how
// far from its line's end each shot first touched something. The shots are made yellow over a
// blue heap so that they plough in rather than stop short.
std::vector<float> LineMisses(const std::vector<std::string>& layout, float shotSpeed) {
    GameHarness game({MakeLevel(layout, {{BallType::Blue, 300}}, 100)});
    Game()->StartLevel();
    if (shotSpeed > 0) BallManager::Instance->maxVelocity = shotSpeed;
    const int kDirections = 21;
    std::vector<float> misses;
    for (int i = 0; i < kDirections; ++i) {
        float t = -0.3f + 0.6f * i / (kDirections - 1);
        if (!WaitForShooterBall(game)) {
            ADD_FAILURE() << "no ball for direction " << i;
            break;
        }
        Ball* ball = Shooter()->currentBall.Get();
        ball->ballType = BallType::Yellow;
        auto* contact = ball->gameObject()->AddComponent<FirstContact>();
        engine::Vector2 p = AnglePointer(t);
        engine::Input::Script().Press(p);
        game.RunFrames(1);
        engine::Input::Script().MoveTo(p);
        game.RunFrames(1);
        if (!Shooter()->aimPreview()) {
            ADD_FAILURE() << "no aim line for direction " << i;
            break;
        }
        engine::Vector3 lineEnd = Shooter()->aimPreview()->lineEnd;
        engine::Ref<FirstContact> watch(contact);
        engine::Input::Script().Release(p);
        if (!game.RunUntil([&] { return !watch || watch->touched; }, 3.0) || !watch) {
            ADD_FAILURE() << "no touch for direction " << i;
            break;
        }
        misses.push_back(glm::distance(watch->point, lineEnd));
        // A shot off the walls ends when it comes down and turns back.
        engine::Ref<Ball> shot(ball);
        game.RunUntil([&] { return Shooter()->currentBall.Get() != shot.Get(); }, 4.0);
        // A fresh heap for the next direction.
        Game()->RestartLevel();
    }
    return misses;
}

}  // namespace

// The aim line is straight while the ball flies under gravity and drag: across the field, over
// a full heap (short lines) and past a small one in a corner (long lines out to the walls and
// the ceiling), its end must still be within a ball's width of where the shot ball first
// touches something.
// BALLFALL_SHOT_SPEED runs it at another shot speed, to measure how slow a shot may fly.
TEST(AimLineTruthTest, LineEndIsWhereTheShotFirstTouches) {
    float speed = 0;
    if (const char* measured = std::getenv("BALLFALL_SHOT_SPEED")) speed = std::stof(measured);
    struct Case {
        const char* what;
        std::vector<std::string> layout;
    } cases[] = {{"full heap", std::vector<std::string>(10, std::string(14, 'B'))},
                 {"corner heap", {"BB............", "BBB..........."}}};
    for (const Case& c : cases) {
        std::vector<float> misses = LineMisses(c.layout, speed);
        ASSERT_EQ(misses.size(), 21u) << c.what;
        float worst = *std::max_element(misses.begin(), misses.end());
        if (speed > 0) std::printf("speed %.1f %s: worst miss %.3f\n", speed, c.what, worst);
        for (std::size_t i = 0; i < misses.size(); ++i)
            EXPECT_LE(misses[i], 1.0f) << c.what << ", direction " << i;
    }
}
