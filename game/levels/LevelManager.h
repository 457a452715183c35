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
    static inline engine::Event<const LevelData&> OnBuildLevel;
    static inline engine::Event<int> OnMoveConsumed;
    const LevelData* CurrentLevel = nullptr;  // points into levelDatas
    int moveCounter = 0;

    void SetupManager() override;
    void OnDestroy() override;
    void SetupLevel();
    void UpdateMoveCounter();
    void CheckNoMoreMoves();

private:
    std::uint64_t levelStartToken_ = 0;
    std::uint64_t ballShotToken_ = 0;
};

}  // namespace game
