#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BallSpawner;

// Moves the heap slot's side walls to the edges of the picture just spawned, so a heap of any
// width is held in its shape: a hex-packed pile with room at its sides would slump sideways.
class SlotFitter : public engine::ComponentOf<SlotFitter> {
public:
    engine::Ref<BallSpawner> spawner;
    engine::Ref<engine::Transform> leftWall;   // inner face at its x + 0.5
    engine::Ref<engine::Transform> rightWall;  // inner face at its x - 0.5
    float wallHalfThickness = 0.5f;
    float slack = 0.01f;

    void OnEnable() override;
    void OnDisable() override;
    void Fit();
};

}  // namespace game
