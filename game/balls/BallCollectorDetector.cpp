/*
 * Files each ball that enters the trigger under its colour, then switches it to the funnel's
 * gravity.
 */
#include "game/balls/BallCollectorDetector.h"

#include "engine/physics/Collider.h"
#include "game/balls/Ball.h"

namespace game {

int BallCollectorDetector::GetTotalCollectedCount() const {
    std::size_t total = 0;
    for (const auto& [type, balls] : collectedBalls_)
        total += balls.size();
    return int(total);
}

void BallCollectorDetector::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
    if (!ball) return;
    BallSet& balls = collectedBalls_[ball->ballType];
    // Destroyed balls are dropped for this colour alone, when its next ball enters.
    balls.DropDead();
    balls.Add(ball);
    // Listeners find the ball already recorded but its gravity and drag not yet changed.
    if (OnBallCollected.HasListeners()) OnBallCollected.Raise();
    ball->OnBallLeftEntryFunnel();
}

}  // namespace game
