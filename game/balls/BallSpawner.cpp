/*
 * Builds a level's heap from its layout picture. SpawnLevel has SetPositions lay out one grid
 * point per pixel, then walks points and pixels by the same index and clones the matching ball
 * template under this object. The finished list goes to the BallManager before OnBallsSpawned is
 * raised, so listeners run after the manager has the level.
 */
#include "game/balls/BallSpawner.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/GameLayers.h"
#include "game/geometry/ZavRandom.h"

namespace game {
namespace {

// A uniformly random rotation (Shoemake's method) from the game's seeded generator.
engine::Quaternion RandomRotation() {
    // Separate declarators fix the order of the three draws, so one seed repeats the same
    // rotations; as arguments of a single call their order would be unspecified.
    float u1 = ZavRandom::value(), u2 = ZavRandom::value(), u3 = ZavRandom::value();
    constexpr float kTwoPi = 2 * engine::math::kPi;
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return engine::Quaternion(b * std::cos(kTwoPi * u3), a * std::sin(kTwoPi * u2),
                              a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3));
}

std::string VectorText(const engine::Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

void BallSpawner::SetPositions(int columnCount, int rowCount) {
    std::vector<engine::Vector3> positions;
    // The clamp keeps a negative product from turning into a huge unsigned size.
    positions.reserve(static_cast<std::size_t>(std::max(0, columnCount * rowCount)));
    // Integer half: 5 columns run from -2 to 2 spacings, 4 columns from -2 to 1, so an even row
    // sits half a spacing left of centre.
    int h = columnCount / 2;
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < columnCount; ++j)
            positions.emplace_back((i % 2 == 1 ? offset : 0.0f) + horizontalSpacing * (j - h), 0.0f,
                                   verticalSpacing * i);
    spawnPositions = std::move(positions);
}

void BallSpawner::SpawnLevel(int maxBallCount, const LayoutImageHandle& sprite) {
    ballsInLevel = std::make_shared<std::vector<engine::Ref<Ball>>>();
    BallManager* manager = BallManager::Instance.Get();
    columns = sprite ? sprite->width : 0;
    int rows = sprite ? sprite->height : 0;
    if (!sprite) engine::Debug::LogError("BallSpawner: the level has no layout picture");
    SetPositions(columns, rows);
    engine::Debug::Log("cols:" + std::to_string(columns) + " rows:" + std::to_string(rows));
    int count = static_cast<int>(spawnPositions.size());
    // The cap counts positions, not balls: a cap of 10 with 3 white pixels among the first ten
    // gives 7 balls. Without a picture count is 0, so sprite is never dereferenced here.
    for (int n = 0; n < maxBallCount && n < count; ++n) {
        const engine::Vector3& p = spawnPositions[n];
        std::optional<BallType> type = BallTypeAtPixel(sprite->GetPixel(n));
        if (!type) continue;  // white: an empty position that still counts toward the cap
        Ball* templ = manager ? manager->GetBall(*type) : nullptr;
        if (!templ) {
            engine::Debug::LogError("BallSpawner: no ball template to spawn from");
            break;
        }
        engine::Vector3 world = transform()->TransformPoint(p);
        engine::GameObject* object =
            engine::Instantiate(*templ->gameObject(), world, RandomRotation(), transform());
        object->SetName(std::string(BallTypeName(*type)) + " Ball " + VectorText(p));
        Ball* ball = object->GetComponent<Ball>();
        ball->Setup();
        object->SetLayer(Layers::LevelBall);
        ballsInLevel->emplace_back(ball);
    }
    if (manager) manager->SetLevel(ballsInLevel);
    if (OnBallsSpawned.HasListeners()) OnBallsSpawned.Raise();
}

}  // namespace game
