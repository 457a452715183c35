#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "game/core/SingletonManager.h"
#include "game/levels/LevelData.h"

namespace game {

// Turns the player's level number into a level, counts the moves, and fails a level whose
// last shot completed with no moves left.
class LevelManager : public engine::ComponentOf<LevelManager, SingletonManager<LevelManager>> {
public:
    std::vector<LevelData> levelDatas;
    static inline engine::StaticEvent<const LevelData&> OnBuildLevel;
    static inline engine::StaticEvent<int> OnMoveConsumed;
    const LevelData* CurrentLevel = nullptr;  // points into levelDatas
    int moveCounter = 0;

    void SetupManager() override;
    void SetupLevel();
    void UpdateMoveCounter();
    void CheckNoMoreMoves();
};

}  // namespace game
