#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BallSpawner;
class BallShooter;
class FunnelCollectorController;
class LevelData;

// Builds a chosen level in the scene: shooter and spawner reset, the heap, the funnel's boxes.
class LevelBuilder : public engine::ComponentOf<LevelBuilder> {
public:
    engine::Ref<BallSpawner> ballSpawner;
    engine::Ref<BallShooter> ballShooter;
    engine::Ref<FunnelCollectorController> funnelCollectorController;

    void Awake() override;
    void SetupLevel(const LevelData& levelData);
};

}  // namespace game
