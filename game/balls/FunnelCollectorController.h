#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/ControllerBase.h"
#include "game/levels/LevelData.h"

namespace game {

class Ball;
class BoxCollector;
class PipeOutputController;

// What the level builder gives the funnel for a level.
struct FunnelCollectorParameters {
    float MoveSpeed = 0;  // kept from the authored record; unused
    std::vector<LevelData::CollectBoxData> boxCollectDatas;  // the level's boxes, in order
};

// The funnel's narrow end: every ball reaching its trigger goes to the box the active pipe
// system picks for it. Chooses the pipe system for a level by its box count, and wins the
// level when a box intake leaves every box of that system full.
class FunnelCollectorController
    : public engine::ComponentOf<FunnelCollectorController,
                                 ControllerBase<FunnelCollectorParameters>> {
public:
    using Parameters = FunnelCollectorParameters;

    engine::Ref<PipeOutputController> onePipeController;
    engine::Ref<PipeOutputController> twoPipesController;
    engine::Ref<PipeOutputController> threePipesController;
    engine::Ref<PipeOutputController> activePipeOutputController;  // empty until a level has boxes
    // Kept from the authored funnel; unused.
    engine::PerObject<engine::TweenSequence> pulseSequence;

    void Setup(Parameters goalTarget) override;
    void SetupPipe(int pipeCount);
    // After every box intake: the win test.
    void NewBallCollected(BoxCollector* collector);
    void AllBallsCollected();
    void Reset() {}

    // A ball no box of the active system takes (no box of its colour, no Multicolor box):
    // taken out of the funnel and destroyed, so it cannot lie there and block it.
    void RemoveUnacceptedBall(Ball* ball);

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
