/*
 * Picks the level to play and counts down its moves, driven by two events: a level start runs
 * SetupLevel and a shot runs UpdateMoveCounter. Both pass the result on through events of their
 * own.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"

namespace game {

void LevelManager::SetupManager() {
    SingletonManager<LevelManager>::SetupManager();
    engine::Ref<LevelManager> self(this);
    // The handlers hold a Ref and test it on each call, so an event that arrives after the manager
    // is gone does nothing.
    levelStartToken_ = ZavGameManager::OnLevelStart.Subscribe([self] {
        if (LevelManager* manager = self.Get()) manager->SetupLevel();
    });
    ballShotToken_ = BallShooter::OnBallShot.Subscribe([self] {
        if (LevelManager* manager = self.Get()) manager->UpdateMoveCounter();
    });
}

void LevelManager::OnDestroy() {
    ZavGameManager::OnLevelStart.Unsubscribe(levelStartToken_);
    BallShooter::OnBallShot.Unsubscribe(ballShotToken_);
}

void LevelManager::SetupLevel() {
    if (levelDatas.empty()) {
        engine::Debug::LogError("LevelManager: there are no levels to play");
        return;
    }
    int count = static_cast<int>(levelDatas.size());
    // Wraps the index round the list and keeps it from going negative: with 3 levels, 3 gives 0
    // and -1 gives 2. An empty list has to return earlier, as it would divide by zero.
    int i = ((ZavPlayerData::levelIndex() % count) + count) % count;
    CurrentLevel = &levelDatas[static_cast<std::size_t>(i)];
    moveCounter = CurrentLevel->MaxMoves;
    if (BallManager* balls = BallManager::Instance.Get()) balls->Setup(*CurrentLevel);
    // Raised last, so listeners find the current level, the move counter and the ball manager
    // already set up.
    OnBuildLevel.Raise(*CurrentLevel);
}

void LevelManager::UpdateMoveCounter() {
    int maxMoves = CurrentLevel ? std::max(0, CurrentLevel->MaxMoves) : 0;
    // The counter stops at 0, and without a current level it is 0; the event is raised either way.
    moveCounter = std::clamp(moveCounter - 1, 0, maxMoves);
    OnMoveConsumed.Raise(moveCounter);
}

void LevelManager::CheckNoMoreMoves() {
    if (moveCounter > 0) return;
    if (ZavGameManager* game = ZavGameManager::Instance.Get()) game->LevelFailed();
}

}  // namespace game
