#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/levels/LayoutImage.h"

namespace game {

class Ball;

// Turns a level's layout picture into a heap: one ball per coloured pixel on a staggered grid.
class BallSpawner : public engine::ComponentOf<BallSpawner> {
public:
    float horizontalSpacing = 0;
    float verticalSpacing = 1;
    float offset = 1;
    static inline engine::StaticEvent<> OnBallsSpawned;
    engine::Ref<BallSpawner> refillSpawner;
    bool spawnAtStart = false;
    std::shared_ptr<std::vector<engine::Ref<Ball>>> ballsInLevel =
        std::make_shared<std::vector<engine::Ref<Ball>>>();
    std::vector<engine::Vector3> spawnPositions;
    int columns = 0;  // of the last picture spawned

    void SpawnLevel(int maxBallCount, const LayoutImageHandle& sprite);
    void SetPositions(int columnCount, int rowCount);
    void Reset() { ballsInLevel->clear(); }
};

}  // namespace game
