#pragma once
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "fixtures/game/GameHarness.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/ZavGameManager.h"
#include "game/flow/LevelManager.h"

namespace game::testing {

inline BallShooter* Shooter() {
    return BallManager::Instance->ballShooter.Get();
}
inline ZavGameManager* Game() {
    return ZavGameManager::Instance.Get();
}

inline bool WaitForShooterBall(GameHarness& game, double seconds = 3.0) {
    return game.RunUntil(
        [] {
            Ball* b = Shooter()->currentBall.Get();
            return b && b->state == Ball::BallState::AimingBall;
        },
        seconds);
}

// The screen point of a world point (pixels, bottom-left origin).
inline engine::Vector2 ScreenOf(const engine::Vector3& world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Press at `p`, hold two frames so the shooter aims, release: one shot by pointer.
inline void PointerShot(GameHarness& game, engine::Vector2 p) {
    engine::Input::Script().Press(p);
    game.RunFrames(1);
    engine::Input::Script().MoveTo(p);
    game.RunFrames(1);
    engine::Input::Script().MoveTo(p);
    game.RunFrames(1);
    engine::Input::Script().Release(p);
    game.RunFrames(1);
}

// A pointer low on the screen (at the shooter's height) for an angle aim of `t` screen widths
// off the middle.
inline engine::Vector2 AnglePointer(float t) {
    float y = ScreenOf(BallShooter::shooterPos).y;
    return {engine::Screen::width() * (0.5f + t), y};
}

}  // namespace game::testing
