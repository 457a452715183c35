#pragma once
#include <memory>
#include <optional>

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

// What a shot along an aim will do, worked out before it flies: the aim line (from the shooter
// to the first obstacle), the heap ball the shot will touch first on its way, if any, and
// whether that ball is of the shot's colour (the shot stops and clears its group) or not (it
// ploughs in).
struct ShotPreview {
    engine::Vector3 lineStart{0};
    engine::Vector3 lineEnd{0};
    engine::Ref<Ball> touched;  // kept across frames in aimPreview()
    bool matches = false;
    engine::Vector3 stopPoint{0};  // where the shot ball's centre is when it touches
};

// Gives the player one ball at a time: press, drag to aim along the aim line, release to shoot.
class BallShooter : public engine::ComponentOf<BallShooter> {
public:
    static inline engine::Vector3 shooterPos{0, 0, 0};
    engine::Ref<engine::LineRenderer> lineRenderer;
    // Drawn round the ball the aim line says the shot will touch: in the shot's colour when it
    // matches, `neutralRingColor` when the shot will plough.
    engine::Ref<engine::LineRenderer> targetRing;
    engine::Color neutralRingColor{0.92f, 0.92f, 0.96f, 0.9f};
    // The line and ring are drawn pulled toward the camera onto this depth, in front of the
    // floor's ledge and the glass, where the player sees them over everything in the field.
    float drawDepthZ = -1.95f;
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
    static engine::Vector3 MousePosToWorldPos(engine::Vector2 screenPosition);
    // The aim for a pointer at `pointer` (screen pixels) with the ball at `ballPosition`: low on
    // the screen the pointer's distance from the middle turns the aim (the middle aims straight
    // up, an edge sideways), keeping the depth of `previousAim`; over the heap the ball aims
    // straight at the point under the pointer.
    static engine::Vector3 AimFor(engine::Vector2 pointer, const engine::Vector3& ballPosition,
                                  const engine::Vector3& previousAim);
    // What `ball`, shot from `shooterPosition` along `direction`, will do; empty when the aim
    // line finds nothing along it.
    static std::optional<ShotPreview> PreviewShot(const Ball& ball,
                                                  const engine::Vector3& shooterPosition,
                                                  const engine::Vector3& direction);
    // What the aim line shows now; empty while no aim is drawn.
    const std::optional<ShotPreview>& aimPreview() const { return aimPreview_; }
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
    void HideAimGraphics();
    engine::Vector3 ToDrawDepth(const engine::Vector3& point) const;
    std::optional<ShotPreview> aimPreview_;
};

}  // namespace game
