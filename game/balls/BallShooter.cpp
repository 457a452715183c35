#include "game/balls/BallShooter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "game/audio/AudioManager.h"
#include "game/balls/AimLine.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/FunnelCollectorController.h"
#include "game/balls/GameLayers.h"
#include "game/balls/PipeOutputController.h"
#include "game/core/ZavGameManager.h"

namespace game {
namespace {

// The ball flies 0.3 in front of the heap's plane, where the aim line runs: it touches a heap
// ball whose centre passes within sqrt(1 - 0.3^2) of its path, 0.45 beyond the ball's edge.
constexpr float kAimSideReach = 0.45f;

bool IsPlaying() {
    ZavGameManager* manager = ZavGameManager::Instance.Get();
    return manager && manager->State() == GameState::Playing;
}

}  // namespace

void BallShooter::OnEnable() {
    Listen(BallSpawner::OnBallsSpawned, &BallShooter::StartNewLevel);
    Listen(ZavGameManager::OnGameStateChanged, &BallShooter::GameStateChanged);
}

void BallShooter::OnDisable() {
    StopListening();
}

void BallShooter::Start() {
    shooterPos = transform()->position();
    midScreen = engine::Screen::width() * 0.5f;
}

void BallShooter::Update() {
    if (!IsPlaying()) return;
    // The UI owns a press that started on one of its buttons: it never aims or shoots.
    bool takenByUI = engine::Input::pressTakenByUI();
    mouseLoc = engine::Input::pointerPosition();
    Ball* ball = currentBall.Get();
    if (ball && ball->state == Ball::BallState::AimingBall && !takenByUI) {
        if (engine::Input::GetPointerDown()) {
            if (OnStartAiming.HasListeners()) OnStartAiming.Raise();
            aiming = true;
        }
        if (engine::Input::GetPointerUp() && currentBall) {
            if (SafeNormalize(aimDirection) == engine::Vector3(0)) {
                // A tap before any aim would shoot with no direction and never end its shot:
                // it shoots nothing and costs no move.
                aiming = false;
                lastMousePos = mousePos;
                return;
            }
            AudioManager::PlaySoundEffect(shootSfx.get(), transform());
            ball->ShootBall(aimDirection);
            if (auto* line = lineRenderer.Get()) line->SetPositionCount(0);
            if (OnBallShot.HasListeners()) OnBallShot.Raise();
            aiming = false;
            return;
        } else if (aiming) {
            float width = static_cast<float>(engine::Screen::width());
            float t = std::clamp((mouseLoc.x - midScreen) / width, -0.9f, 0.9f);
            float angle = t * engine::math::kPi;
            aimDirection.x = std::sin(angle);
            aimDirection.y = std::cos(angle);
            mousePos = MousePosToWorldPos(mouseLoc);
            if (mousePos.y > mirrorY) aimDirection = mousePos - ball->transform()->position();
            UpdateAimGraphics(aimDirection);
        }
    }
    lastMousePos = mousePos;
}

engine::Vector3 BallShooter::MousePosToWorldPos(engine::Vector2 screenPosition) const {
    engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    if (!camera || !world) return engine::Vector3(0);
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition, 0));
    auto hit = world->Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                              Masks::Default);
    if (!hit) return engine::Vector3(0);
    return {hit->point.x, hit->point.y, -1.0f};
}

void BallShooter::UpdateAimGraphics(engine::Vector3 dir) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    engine::LineRenderer* line = lineRenderer.Get();
    if (!world || !line) return;
    engine::Vector3 origin = transform()->position() + engine::Vector3(0, 0, 0.3f);
    auto hit = FirstAimLineHit(origin, dir, kAimSideReach, Masks::AimLine);
    if (!hit) return;
    if (line->positionCount() == 0) line->SetPositionCount(2);
    line->SetPosition(0, origin);
    line->SetPosition(1, hit->point);
}

void BallShooter::ShotCompleted() {
    currentBall = nullptr;
    SpawnDelayedBall(0.5f);
    OnShotCompleted.Raise();
}

void BallShooter::SpawnDelayedBall(float delay) {
    StartSequence("SpawnDelayedBall", SpawnDelayedBall_CR(delay));
}

engine::Sequence BallShooter::SpawnDelayedBall_CR(float delay) {
    co_await engine::WaitForSeconds(delay);
    while (currentBall && currentBall->state == Ball::BallState::ShootingBall)
        co_await engine::WaitForSeconds(0.2);
    BallManager* balls = BallManager::Instance.Get();
    FunnelCollectorController* funnel = balls ? balls->funnelController.Get() : nullptr;
    PipeOutputController* pipes = funnel ? funnel->activePipeOutputController.Get() : nullptr;
    if (pipes && pipes->WillAllBoxesFillUpInThisShot()) {
        engine::Debug::Log("All Boxes will fill up");
        co_await engine::WaitForSeconds(5.0);
    }
    if (!currentBall) SpawnNewBall();
}

void BallShooter::SpawnNewBall() {
    if (!IsPlaying()) return;
    BallManager* balls = BallManager::Instance.Get();
    Ball* templ = balls ? balls->GetAvailableRandomBall() : nullptr;
    if (!templ) {
        engine::Debug::LogWarning("BallShooter: no ball to make");
        return;
    }
    engine::GameObject* object = engine::Instantiate(*templ->gameObject(), transform()->position(),
                                                     engine::math::Identity());
    Ball* ball = object->GetComponent<Ball>();
    currentBall = ball;
    ball->SetupPlayerBall();
    object->transform()->SetLocalScale(engine::Vector3(1));
    object->SetLayer(Layers::Player);
}

void BallShooter::GameStateChanged(GameState newState) {
    if (newState != GameState::Playing) return;
    SpawnDelayedBall(1.0f);
    if (auto* line = lineRenderer.Get()) line->SetPositionCount(0);
    currentBall = nullptr;
    aiming = false;
}

void BallShooter::Reset() {
    if (Ball* ball = currentBall.Get()) engine::Destroy(ball->gameObject());
}

}  // namespace game
