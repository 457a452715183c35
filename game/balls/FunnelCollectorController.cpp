/*
 * Routes balls that enter the funnel's trigger to a box, and checks for the win after each intake.
 * Setup picks one of three pipe systems by box count and hands it the level's box data. From then
 * on OnTriggerEnter asks that active system for a box, and the static OnBallCollected event, heard
 * from Start on, leads back to NewBallCollected for the win test.
 */
#include "game/balls/FunnelCollectorController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/balls/Ball.h"
#include "game/balls/BoxCollector.h"
#include "game/balls/PipeOutputController.h"
#include "game/core/ZavGameManager.h"

namespace game {

void FunnelCollectorController::Setup(Parameters goalTarget) {
    parameters = std::move(goalTarget);
    // Must run before the pipes are set up, because it decides which system
    // activePipeOutputController refers to.
    SetupPipe(int(parameters.boxCollectDatas.size()));
    if (PipeOutputController* pipes = activePipeOutputController.Get())
        pipes->Setup(parameters.boxCollectDatas);
}

void FunnelCollectorController::SetupPipe(int pipeCount) {
    PipeOutputController* chosen = nullptr;
    if (pipeCount == 1)
        chosen = onePipeController.Get();
    else if (pipeCount == 2)
        chosen = twoPipesController.Get();
    else if (pipeCount >= 3)
        chosen = threePipesController.Get();
    // A count of zero keeps the earlier active reference, but the loop below still switches all
    // three systems off. Counts above three use the three-pipe system, which reports boxes it has
    // no pipe for.
    if (pipeCount >= 1) {
        activePipeOutputController = chosen;
        if (!chosen)
            engine::Debug::LogError("FunnelCollectorController: no pipe system for " +
                                    std::to_string(pipeCount) + " boxes");
    }
    for (PipeOutputController* pipes :
         {onePipeController.Get(), twoPipesController.Get(), threePipesController.Get()})
        if (pipes) pipes->Activate(pipes == chosen && pipeCount >= 1);
}

void FunnelCollectorController::NewBallCollected(BoxCollector* collector) {
    PipeOutputController* pipes = activePipeOutputController.Get();
    // The event is shared by all collectors, so intakes by boxes outside the active system are
    // filtered out here.
    if (!pipes || !pipes->ContainsCollector(collector)) return;
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (!game) {
        if (pipes->AreAllBoxesFull())
            engine::Debug::LogWarning(
                "FunnelCollectorController: every box is full but there is "
                "no game manager to win the level");
        return;
    }
    GameState state = game->State();
    // LevelFailed is accepted as well, so balls still on their way when the level fails can turn
    // it into a win. In other states a full system does not complete the level.
    if ((state == GameState::Playing || state == GameState::LevelFailed) &&
        pipes->AreAllBoxesFull())
        AllBallsCollected();
}

void FunnelCollectorController::AllBallsCollected() {
    if (ZavGameManager* game = ZavGameManager::Instance.Get()) game->LevelCompleted();
}

void FunnelCollectorController::Start() {
    Listen(BoxCollector::OnBallCollected, &FunnelCollectorController::NewBallCollected);
}

void FunnelCollectorController::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
    if (!ball) return;
    PipeOutputController* pipes = activePipeOutputController.Get();
    // A full box can still be returned, so a ball is refused for its colour or for want of an
    // active system, not for lack of room.
    BoxCollector* box = pipes ? pipes->GetMatchingBoxController(ball->ballType) : nullptr;
    if (box)
        box->TryStartSortBall(ball);
    else
        RemoveUnacceptedBall(ball);
}

void FunnelCollectorController::RemoveUnacceptedBall(Ball* ball) {
    engine::Debug::LogWarning("Funnel: no box takes " + std::string(BallTypeName(ball->ballType)) +
                              " balls; the ball is taken out of the funnel");
    // Switched off first, so the ball is already inactive whenever its destruction takes effect.
    ball->gameObject()->SetActive(false);
    engine::Destroy(ball->gameObject());
}

}  // namespace game
