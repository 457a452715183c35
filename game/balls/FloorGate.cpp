#include "game/balls/FloorGate.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/Ball.h"
#include "game/balls/GameLayers.h"

namespace game {
namespace {
constexpr float kThroughBelow = 0.25f;  // centre lower than this over the top: let it through
constexpr float kRestingAbove = 0.45f;  // centre this high over the top: stand on the floor again
}  // namespace

void FloorGate::FixedUpdate() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    if (!world) return;
    float top = floorTopY + kRestingAbove + 0.5f;
    float bottom = floorTopY - depthBelow;
    engine::Vector3 centre(0, (top + bottom) * 0.5f, planeZ);
    engine::Vector3 half(halfWidth, (top - bottom) * 0.5f, 1.0f);
    auto mask = engine::LayerBit(Layers::LevelBall) | engine::LayerBit(Layers::InvisibleBall);
    for (engine::Collider* collider : world->OverlapBox(centre, half, mask)) {
        engine::GameObject* object = collider->gameObject();
        if (!object->GetComponent<Ball>()) continue;
        float y = object->transform()->position().y;
        if (object->layer() == Layers::LevelBall && y < floorTopY + kThroughBelow) {
            object->SetLayer(Layers::InvisibleBall);
            below_.emplace_back(object, engine::Time::time());
        } else if (object->layer() == Layers::InvisibleBall && y >= floorTopY + kRestingAbove) {
            object->SetLayer(Layers::LevelBall);
        }
    }
    // Balls that found no room: up on top of the heap.
    std::erase_if(below_, [this](auto& entry) {
        engine::GameObject* object = entry.first.Get();
        if (!object || object->layer() != Layers::InvisibleBall) return true;
        if (engine::Time::time() - entry.second < maxSecondsBelow) return false;
        PopUpOnTop(object);
        return true;
    });
}

void FloorGate::PopUpOnTop(engine::GameObject* object) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    auto* body = object->GetComponent<engine::Rigidbody>();
    if (!world || !body) return;
    float x = std::clamp(object->transform()->position().x, -halfWidth + 0.5f, halfWidth - 0.5f);
    float landing = floorTopY + 0.5f;
    auto hit =
        world->Raycast(engine::Vector3(x, ceilingY - 0.6f, planeZ), engine::Vector3(0, -1, 0),
                       ceilingY, engine::LayerBit(Layers::LevelBall));
    if (hit) landing = std::max(landing, hit->point.y + 0.55f);
    engine::Vector3 place(x, std::min(landing, ceilingY - 0.6f), planeZ);
    body->SetVelocity(engine::Vector3(0));
    body->SetPosition(place);
    object->transform()->SetPosition(place);
    object->SetLayer(Layers::LevelBall);
}

}  // namespace game
