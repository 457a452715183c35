/*
 * Runs one scene of sixty falling balls twice, each time in a freshly started engine, and compares
 * a hash of the final positions. The hash works on raw float bits, so the smallest drift between
 * the runs fails the test.
 */
#include <cstring>

#include "PhysicsScene.h"

namespace engine::testing {
namespace {

using DeterminismTest = PhysicsScene;

// FNV-1a over the bits of every ball position.
std::uint64_t HashPositions(const std::vector<GameObject*>& balls) {
    std::uint64_t hash = 1469598103934665603ull;
    for (GameObject* ball : balls) {
        Vector3 p = ball->transform()->position();
        unsigned char bytes[sizeof(p)];
        std::memcpy(bytes, &p, sizeof(p));
        for (unsigned char b : bytes)
            hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

TEST_F(DeterminismTest, SameSceneGivesBitIdenticalPositionsAfter300Steps) {
    auto run = [this] {
        Start();
        Floor();
        Box({-3.5f, 5, 0}, {1, 10, 4});
        Box({3.5f, 5, 0}, {1, 10, 4});
        std::vector<GameObject*> balls;
        for (int i = 0; i < 60; ++i) {
            // Six balls to a row, with rows 1.05 apart and odd balls shifted in z: i = 7 gives x =
            // -1.5, y = 2.05, z = 0.15.
            GameObject* b =
                Ball({-2.5f + float(i % 6), 1 + float(i / 6) * 1.05f, (i % 2) * 0.3f - 0.15f});
            b->transform()->SetRotation(math::Euler(float(i * 37 % 360), float(i * 11 % 360), 0));
            balls.push_back(b);
        }
        Body(balls[0])->SetVelocity({3, 0, 0});
        Steps(300);
        return HashPositions(balls);
    };
    std::uint64_t first = run();
    std::uint64_t second = run();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace engine::testing
