/*
 * Lets heap balls rise through the floor by switching their physics layer, and clears those that
 * stay under it too long. Each physics step first scans a box around the floor's top and changes
 * layers by ball height, then goes through below_, the list of balls let through with their start
 * times. The scan must come first: a ball it has just restored to LevelBall loses its entry in the
 * same step, so a later dip starts a new clock.
 */
#include "game/balls/FloorGate.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/GameLayers.h"

namespace game {
namespace {
constexpr float kThroughBelow = 0.25f;  // centre lower than this over the top: let it through
constexpr float kRestingAbove = 0.45f;  // centre this high over the top: stand on the floor again
}  // namespace

void FloorGate::FixedUpdate() {
    engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>();
    if (!world) return;
    // The box has to reach above the restoring height, or risen balls would not be found. With
    // floorTopY 8.5 and depthBelow 1.5 it spans y 7.0 to 9.45.
    float top = floorTopY + kRestingAbove + 0.5f;
    float bottom = floorTopY - depthBelow;
    engine::Vector3 centre(0, (top + bottom) * 0.5f, planeZ);
    engine::Vector3 half(halfWidth, (top - bottom) * 0.5f, 1.0f);
    auto mask = engine::LayerBit(Layers::LevelBall) | engine::LayerBit(Layers::InvisibleBall);
    for (engine::Collider* collider : world->OverlapBox(centre, half, mask)) {
        engine::GameObject* object = collider->gameObject();
        if (!object->GetComponent<Ball>()) continue;
        float y = object->transform()->position().y;
        // Between the two thresholds, 8.75 and 8.95 for a floor at 8.5, neither branch applies and
        // the ball keeps its layer, so small movements there do not flip it back and forth.
        if (object->layer() == Layers::LevelBall && y < floorTopY + kThroughBelow) {
            object->SetLayer(Layers::InvisibleBall);
            below_.emplace_back(object, engine::Time::time());
        } else if (object->layer() == Layers::InvisibleBall && y >= floorTopY + kRestingAbove) {
            object->SetLayer(Layers::LevelBall);
        }
    }
    // Balls that found no room: out of the field.
    std::erase_if(below_, [this](auto& entry) {
        engine::GameObject* object = entry.first.Get();
        // Also drops balls that were destroyed or whose layer was changed elsewhere.
        if (!object || object->layer() != Layers::InvisibleBall) return true;
        if (engine::Time::time() - entry.second < maxSecondsBelow) return false;
        SendOut(object);
        return true;
    });
}

void FloorGate::SendOut(engine::GameObject* object) {
    Ball* ball = object->GetComponent<Ball>();
    // A ball already cleared is left alone, so it is not cleared twice.
    if (!ball || ball->state == Ball::BallState::ClearedBall) return;
    engine::Debug::Log("Ball found no room in the heap");
    ball->willFall = true;
    if (BallManager* manager = BallManager::Instance.Get()) {
        auto& heap = *manager->ballsInLevel;
        // Taken off the heap list before ClearBall, so the manager no longer counts it as a level
        // ball.
        std::erase_if(heap, [ball](const engine::Ref<Ball>& r) { return r.Get() == ball; });
    }
    ball->state = Ball::BallState::ClearedBall;
    ball->ClearBall();
}

}  // namespace game
