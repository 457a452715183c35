/*
 * Picks the level to play, announces it and counts its moves down. A level start sets CurrentLevel
 * and the counter before OnBuildLevel is raised; each shot then lowers the counter, and a
 * completed shot that finds it at zero fails the level.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"

namespace game {

void LevelManager::SetupManager() {
    SingletonManager<LevelManager>::SetupManager();
    StopListening();
    Listen(ZavGameManager::OnLevelStart, &LevelManager::SetupLevel);
    Listen(BallShooter::OnBallShot, &LevelManager::UpdateMoveCounter);
    Listen(BallShooter::OnShotCompleted, &LevelManager::CheckNoMoreMoves);
}

void LevelManager::SetupLevel() {
    if (levelDatas.empty()) {
        engine::Debug::LogError("LevelManager: there are no levels to play");
        return;
    }
    int count = static_cast<int>(levelDatas.size());
    // The second modulo makes negative numbers wrap too: with 5 levels, 7 gives 2 and -1 gives 4.
    int i = ((ZavPlayerData::levelIndex() % count) + count) % count;
    CurrentLevel = &levelDatas[static_cast<std::size_t>(i)];
    moveCounter = CurrentLevel->MaxMoves;
    if (BallManager* balls = BallManager::Instance.Get()) balls->Setup(*CurrentLevel);
    OnBuildLevel.Raise(*CurrentLevel);
}

void LevelManager::UpdateMoveCounter() {
    // std::clamp needs an upper bound no lower than its lower one, hence the floor of 0.
    int maxMoves = CurrentLevel ? std::max(0, CurrentLevel->MaxMoves) : 0;
    moveCounter = std::clamp(moveCounter - 1, 0, maxMoves);
    OnMoveConsumed.Raise(moveCounter);
}

void LevelManager::CheckNoMoreMoves() {
    if (moveCounter > 0) return;
    if (ZavGameManager* game = ZavGameManager::Instance.Get()) game->LevelFailed();
}

}  // namespace game
