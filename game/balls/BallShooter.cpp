#include "game/balls/BallShooter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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
constexpr float kAimLineBehind = 0.3f;  // the line starts this far behind the shooter's ball
constexpr float kPreviewStep = 0.1f;    // finer than a frame of flight at any shot speed
constexpr float kRingRadius = 0.66f;    // just outside the touched ball

// Where a ball flying from `from` along `dir` meets a ball at `centre` (the point of touch), or
// the point of touch at its closest pass when it would go by.
engine::Vector3 ContactAlong(const engine::Vector3& from, const engine::Vector3& dir,
                             const engine::Vector3& centre) {
    engine::Vector3 m = from - centre;
    float b = glm::dot(m, dir);
    float disc = b * b - (glm::dot(m, m) - 1.0f);  // two radii of 0.5
    float s = disc >= 0 ? std::max(0.0f, -b - std::sqrt(disc)) : std::max(0.0f, -b);
    return (from + dir * s + centre) * 0.5f;
}

// Of the heap balls the ball's plough test sees at `at`, the one it is heading into (the first
// it would meet flying on along `dir`), else the nearest.
Ball* BallAhead(const Ball& ball, const engine::Vector3& at, const engine::Vector3& dir) {
    engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>();
    BallManager* manager = BallManager::Instance.Get();
    if (!world || !manager) return nullptr;
    Ball* ahead = nullptr;
    Ball* nearest = nullptr;
    float firstMeet = 1e9f, nearestDistance = 1e9f;
    for (engine::Collider* collider :
         world->OverlapSphere(at, manager->collisionRadius, ball.LayerMask)) {
        Ball* other = collider->gameObject()->GetComponent<Ball>();
        if (!other || other == &ball) continue;
        engine::Vector3 m = at - other->transform()->position();
        float d = glm::length(m);
        if (d < nearestDistance) nearestDistance = d, nearest = other;
        float b = glm::dot(m, dir);
        float disc = b * b - (glm::dot(m, m) - 1.0f);
        if (disc < 0) continue;
        float meet = -b - std::sqrt(disc);
        if (meet < firstMeet) firstMeet = meet, ahead = other;
    }
    return ahead ? ahead : nearest;
}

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
            HideAimGraphics();
            if (OnBallShot.HasListeners()) OnBallShot.Raise();
            aiming = false;
            return;
        } else if (aiming) {
            midScreen = engine::Screen::width() * 0.5f;
            mousePos = MousePosToWorldPos(mouseLoc);
            aimDirection = AimFor(mouseLoc, ball->transform()->position(), aimDirection);
            UpdateAimGraphics(aimDirection);
        }
    }
    lastMousePos = mousePos;
}

engine::Vector3 BallShooter::MousePosToWorldPos(engine::Vector2 screenPosition) {
    engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>();
    if (!camera || !world) return engine::Vector3(0);
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition, 0));
    auto hit = world->Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                              Masks::Default);
    if (!hit) return engine::Vector3(0);
    return {hit->point.x, hit->point.y, -1.0f};
}

engine::Vector3 BallShooter::AimFor(engine::Vector2 pointer, const engine::Vector3& ballPosition,
                                    const engine::Vector3& previousAim) {
    float width = static_cast<float>(engine::Screen::width());
    float t = std::clamp((pointer.x - width * 0.5f) / width, -0.9f, 0.9f);
    float angle = t * engine::math::kPi;
    engine::Vector3 aim(std::sin(angle), std::cos(angle), previousAim.z);
    engine::Vector3 world = MousePosToWorldPos(pointer);
    if (world.y > mirrorY) aim = world - ballPosition;
    return aim;
}

std::optional<ShotPreview> BallShooter::PreviewShot(const Ball& ball,
                                                    const engine::Vector3& shooterPosition,
                                                    const engine::Vector3& direction) {
    engine::Vector3 origin = shooterPosition + engine::Vector3(0, 0, kAimLineBehind);
    auto hit = FirstAimLineHit(origin, direction, kAimSideReach, Masks::AimLine);
    if (!hit) return std::nullopt;
    ShotPreview preview;
    preview.lineStart = origin;
    preview.lineEnd = hit->point;
    Ball* lineBall =
        hit->hit.collider ? hit->hit.collider->gameObject()->GetComponent<Ball>() : nullptr;
    // Step along the flight as the ball's own shot test would see it, frame by frame, up to
    // where the line ends: a ball of its colour in reach stops it, anything else in reach
    // takes it in.
    engine::Vector3 dir = SafeNormalize(direction);
    float reach = glm::length(hit->point - origin) + 0.5f;
    // Where the shot test's reach holds nothing, the plough test's smaller one holds nothing.
    BallManager* manager = BallManager::Instance.Get();
    const bool ploughInsideShotReach =
        manager && manager->collisionRadius <= manager->shootDetectionRadius;
    for (float s = 0; s <= reach; s += kPreviewStep) {
        engine::Vector3 at = shooterPosition + dir * s;
        bool othersInReach = true;
        Ball* target = ball.ShotTargetAt(at, &othersInReach);
        if (!target &&
            ((ploughInsideShotReach && !othersInReach) || !ball.IsWithinCollisionRadiusAt(at)))
            continue;
        preview.matches = target != nullptr;
        preview.touched = target ? target : BallAhead(ball, at, dir);
        preview.stopPoint = at;
        // The shot ends a little short of what it touches; the line runs on to where the two
        // balls meet, which is where the ray's first hit is unless the ball's width reaches a
        // ball the ray passed by.
        if (preview.touched) {
            engine::Vector3 meet = ContactAlong(at, dir, preview.touched->transform()->position());
            if (glm::distance(origin, meet) < glm::distance(origin, hit->point))
                preview.lineEnd = meet;
        }
        return preview;
    }
    preview.touched = lineBall;
    preview.stopPoint = hit->point;
    return preview;
}

engine::Vector3 BallShooter::ToDrawDepth(const engine::Vector3& point) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return point;
    engine::Vector3 eye = camera->transform()->position();
    float along = point.z - eye.z;
    if (std::abs(along) < 1e-4f) return point;
    return eye + (point - eye) * ((drawDepthZ - eye.z) / along);
}

void BallShooter::HideAimGraphics() {
    aimPreview_.reset();
    if (auto* line = lineRenderer.Get()) line->SetPositionCount(0);
    if (auto* ring = targetRing.Get()) ring->SetPositionCount(0);
}

void BallShooter::UpdateAimGraphics(engine::Vector3 dir) {
    engine::LineRenderer* line = lineRenderer.Get();
    Ball* ball = currentBall.Get();
    if (!line || !ball) return;
    auto preview = PreviewShot(*ball, transform()->position(), dir);
    // Nothing along the aim: the line stays as it was.
    if (!preview) return;
    aimPreview_ = preview;
    if (line->positionCount() == 0) line->SetPositionCount(2);
    line->SetPosition(0, ToDrawDepth(preview->lineStart));
    line->SetPosition(1, ToDrawDepth(preview->lineEnd));
    engine::LineRenderer* ring = targetRing.Get();
    if (!ring) return;
    if (!preview->touched) {
        ring->SetPositionCount(0);
        return;
    }
    engine::Color colour = neutralRingColor;
    if (preview->matches)
        if (auto* renderer = ball->meshRenderer(); renderer && renderer->sharedMaterial())
            colour = renderer->sharedMaterial()->color();
    colour.a = 1.0f;
    ring->startColor = ring->endColor = colour;
    ring->loop = true;
    constexpr int kRingPoints = 28;
    engine::Vector3 centre = preview->touched->transform()->position();
    std::vector<engine::Vector3> points;
    for (int i = 0; i < kRingPoints; ++i) {
        float a = 2 * engine::math::kPi * static_cast<float>(i) / kRingPoints;
        points.push_back(
            ToDrawDepth(centre + engine::Vector3(std::cos(a), std::sin(a), 0) * kRingRadius));
    }
    ring->SetPositions(std::move(points));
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
    HideAimGraphics();
    currentBall = nullptr;
    aiming = false;
}

void BallShooter::Reset() {
    if (Ball* ball = currentBall.Get()) engine::Destroy(ball->gameObject());
}

}  // namespace game
