#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/GameState.h"

namespace engine {
class LineRenderer;
}

namespace game {

class Ball;
class OneShotSoundEffect;

// Gives the player one ball at a time: press, drag to aim along the aim line, release to shoot.
class BallShooter : public engine::ComponentOf<BallShooter> {
public:
    static inline engine::Vector3 shooterPos{0, 0, 0};
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::shared_ptr<OneShotSoundEffect> shootSfx;
    float arrowLength = 1;
    float yOffset = 0.4f;
    engine::Ref<Ball> currentBall;
    engine::LayerMask shootingBallLayer = 0;
    static inline engine::StaticEvent<> OnBallShot;
    static inline engine::StaticEvent<> OnStartAiming;
    // A shot ended (the ball joined the heap or turned back): the level counts what is left.
    static inline engine::StaticEvent<> OnShotCompleted;
    engine::Vector2 mouseLoc{0, 0};
    engine::Vector3 mousePos{0, 0, 0};
    engine::Vector3 lastMousePos{0, 0, 0};
    static constexpr float mirrorY = 8.0f;
    float midScreen = 0;
    engine::Vector3 aimDirection{0, 0, 0};
    bool aiming = false;

    void ShotCompleted();
    void SpawnDelayedBall(float delay);
    void SpawnNewBall();
    void UpdateAimGraphics(engine::Vector3 dir);
    engine::Vector3 MousePosToWorldPos(engine::Vector2 screenPosition) const;
    void GameStateChanged(GameState newState);
    void Reset();
    void StartNewLevel() {}
    void Setup() {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Sequence SpawnDelayedBall_CR(float delay);
};

}  // namespace game
