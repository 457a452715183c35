/*
 * Hands one goal's collected count and target to its progress bar after the base Setup, or logs a
 * warning when no bar is set.
 */
#include "game/flow/CollectController.h"

#include "engine/core/Debug.h"
#include "game/widgets/ZavProgressBar.h"

namespace game {

void CollectController::Setup(Parameters p) {
    ControllerBase<Parameters>::Setup(p);
    ZavProgressBar* bar = progressBar.Get();
    if (!bar) {
        engine::Debug::LogWarning("CollectController: " + DisplayText() + " has no progress bar");
        return;
    }
    bar->Init(float(p.Collected), float(p.GoalToCollect), 0.0f);
}

}  // namespace game
