#pragma once
#include "engine/core/Ref.h"
#include "game/core/ControllerBase.h"

namespace game {

class ZavProgressBar;

struct CollectControllerParameters {
    engine::Vector2 position{0, 0};
    int Collected = 0;
    int GoalToCollect = 0;
};

// One mission goal drawn as a progress bar from 0 to the goal.
class CollectController
    : public engine::ComponentOf<CollectController, ControllerBase<CollectControllerParameters>> {
public:
    using Parameters = CollectControllerParameters;

    engine::Ref<ZavProgressBar> progressBar;

    void Setup(Parameters p) override;
};

}  // namespace game
