/*
 * Prepares the shooter, spawner and funnel for a level whenever LevelManager raises OnBuildLevel.
 * The level's data arrives with the event and is handed on to the spawner and the funnel.
 */
#include "game/flow/LevelBuilder.h"

#include "engine/core/Debug.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/flow/LevelManager.h"

namespace game {

void LevelBuilder::Awake() {
    Listen(LevelManager::OnBuildLevel, &LevelBuilder::SetupLevel);
}

void LevelBuilder::SetupLevel(const LevelData& levelData) {
    BallShooter* shooter = ballShooter.Get();
    BallSpawner* spawner = ballSpawner.Get();
    FunnelCollectorController* funnel = funnelCollectorController.Get();
    // The three references are checked before anything is reset, so a missing one leaves the scene
    // as it was instead of half built.
    if (!shooter || !spawner || !funnel) {
        engine::Debug::LogError(
            "LevelBuilder: shooter, spawner or funnel missing; level not built");
        return;
    }
    shooter->Reset();
    spawner->Reset();
    if (BallManager* balls = BallManager::Instance.Get()) balls->funnelController = funnel;
    spawner->SpawnLevel(levelData.maxBallsInLevel, levelData.spriteSlice);
    FunnelCollectorController::Parameters parameters;
    parameters.boxCollectDatas = levelData.collectBoxDatas;
    funnel->Setup(parameters);
}

}  // namespace game
