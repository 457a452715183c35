#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ControllerBase.h"
#include "game/levels/LevelData.h"

namespace game {

class CollectController;

// A level's missions with one progress bar per goal; the game screens do not use it yet.
class MissionController : public engine::ComponentOf<MissionController, ControllerBase<LevelData>> {
public:
    std::vector<engine::Ref<CollectController>> collectControllers;
};

}  // namespace game
