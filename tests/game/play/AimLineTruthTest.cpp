#include <gtest/gtest.h>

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

}  // namespace

// The aim line is straight while the ball flies under its gravity and drag: across the field
// its end must still be where the shot ball first touches something.
TEST(AimLineTruthTest, LineEndIsWhereTheShotFirstTouches) {
    // A blue heap; the shots are made yellow so that they plow in rather than stop short.
    std::vector<std::string> rows(10, std::string(14, 'B'));
    GameHarness game({MakeLevel(rows, {{BallType::Blue, 300}}, 100)});
    Game()->StartLevel();
    const int kDirections = 21;
    int checked = 0;
    for (int i = 0; i < kDirections; ++i) {
        float t = -0.3f + 0.6f * i / (kDirections - 1);  // 54 degrees left to 54 right
        ASSERT_TRUE(WaitForShooterBall(game)) << i;
        Ball* ball = Shooter()->currentBall.Get();
        ball->ballType = BallType::Yellow;
        auto* contact = ball->gameObject()->AddComponent<FirstContact>();
        engine::Vector2 p = AnglePointer(t);
        engine::Input::Script().Press(p);
        game.RunFrames(1);
        engine::Input::Script().MoveTo(p);
        game.RunFrames(1);
        engine::LineRenderer* line = Shooter()->lineRenderer.Get();
        ASSERT_EQ(line->positionCount(), 2) << i;
        engine::Vector3 lineEnd = line->GetPosition(1);
        engine::Ref<FirstContact> watch(contact);
        engine::Input::Script().Release(p);
        ASSERT_TRUE(game.RunUntil([&] { return !watch || watch->touched; }, 3.0)) << i;
        ASSERT_TRUE(watch) << i;
        float miss = glm::distance(watch->point, lineEnd);
        EXPECT_LE(miss, 0.75f) << "direction " << i << " (t " << t << "): line ends at ("
                               << lineEnd.x << ", " << lineEnd.y << "), ball touched at ("
                               << watch->point.x << ", " << watch->point.y << ")";
        ++checked;
        // A fresh heap for the next direction.
        Game()->RestartLevel();
    }
    EXPECT_EQ(checked, kDirections);
}
