#pragma once
#include "engine/core/Component.h"

namespace game {

class Ball;
class BoxCollector;

// Bursts where a player expects them: a puff where each cleared ball leaves the heap and a
// splash where each ball drops into its box.
class GameplayBursts : public engine::ComponentOf<GameplayBursts> {
public:
    int clearedParticles = 6;
    int collectedParticles = 4;

    void Start() override;
    void BallCleared(Ball* ball);
    void BallCollected(BoxCollector* box);
};

}  // namespace game
