#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/balls/BoxCollector.h"

namespace game {

// The funnel's mouth: every ball passing it switches to the game's own gravity, without drag.
// Keeps a record, by colour, of the balls that passed and are still in play (a destroyed ball
// leaves it, so the record never grows over a long run).
class BallCollectorDetector : public engine::ComponentOf<BallCollectorDetector> {
public:
    using BallsByType = std::map<BallType, BallSet>;

    const BallsByType& collectedBalls() const { return collectedBalls_; }
    void SetCollectedBalls(BallsByType balls) { collectedBalls_ = std::move(balls); }
    engine::Event<> OnBallCollected;  // every ball that enters

    int GetTotalCollectedCount() const;

    void Start() override { collectedBalls_.clear(); }
    void OnTriggerEnter(engine::Collider* other) override;

private:
    BallsByType collectedBalls_;
};

}  // namespace game
