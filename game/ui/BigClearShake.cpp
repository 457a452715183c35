/*
 * Counts cleared balls by the time between them and knocks the camera once when a chain grows long
 * enough.
 */
#include "game/ui/BigClearShake.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/balls/BallManager.h"
#include "game/core/ZavGameGlobals.h"
#include "game/render/CameraScript.h"

namespace game {

void BigClearShake::Start() {
    if (BallManager* balls = BallManager::Instance.Get())
        Listen(balls->OnBallCleared, &BigClearShake::BallCleared);
    else
        engine::Debug::LogWarning("BigClearShake: no ball manager; big clears will not shake");
}

void BigClearShake::BallCleared(Ball* /*ball*/) {
    const float now = engine::Time::time();
    if (now - lastClearTime_ > chainGapSeconds) chain_ = 0;
    lastClearTime_ = now;
    // Testing for equality gives one knock per chain: the 25th ball triggers it, the 26th does
    // not. Counting goes on even while shaking is off.
    if (++chain_ != kBigClearBalls || ZavGameGlobals::cameraShake == 0.0f) return;
    if (CameraScript* camera = CameraScript::instance.Get()) {
        camera->Shake(knock);
        ++shakes_;
    }
}

}  // namespace game
