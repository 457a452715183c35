/*
 * Carries one ball through its states: prepared for the heap or the shooter, shot in a straight
 * line, landed in the heap, then cleared and let fall. While it is in flight, Update tests its
 * surroundings each frame: a heap ball of its colour in reach leads to RaycastCollision and a
 * combo attempt, anything else close enough to PlowIntoBalls. Both landings push the neighbours,
 * and the push travels on from ball to ball. Radii and shot speed come from the BallManager, and
 * most steps quietly do nothing when a component or manager they need is absent.
 */
#include "game/balls/Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/balls/GameLayers.h"
#include "game/balls/RenderMaterials.h"
#include "game/levels/ColorManager.h"

namespace game {
namespace {

engine::PhysicsWorld* World() {
    return engine::Engine::Find<engine::PhysicsWorld>();
}
BallManager* Manager() {
    return BallManager::Instance.Get();
}

}  // namespace

engine::Vector3 SafeNormalize(const engine::Vector3& v) {
    float length = glm::length(v);
    return length > 0.00001f ? v / length : engine::Vector3(0);
}

engine::MeshRenderer* Ball::meshRenderer() const {
    return GetComponent<engine::MeshRenderer>();
}
engine::Rigidbody* Ball::rb() const {
    return GetComponent<engine::Rigidbody>();
}

float Ball::detectionRadius() const {
    BallManager* manager = Manager();
    return manager ? manager->ballDetectionRadius : 1.0f;
}

void Ball::Setup() {
    transform()->SetLocalScale(engine::Vector3(1));
    if (auto* body = rb()) body->SetKinematic(false);
    HoldInPlane(true);
    SetupBallMaterial(ballType);
}

void Ball::HoldInPlane(bool hold) {
    engine::Rigidbody* body = rb();
    if (!body) return;
    namespace Frozen = engine::RigidbodyConstraints;
    // Leaves movement in x and y and spin about z, so the ball can still roll within its plane.
    body->SetConstraints(hold ? Frozen::FreezePositionZ | Frozen::FreezeRotationX |
                                    Frozen::FreezeRotationY
                              : Frozen::None);
}

// Setup has to come first: it makes the body dynamic and sets the plain material, and both are
// then replaced here. A kinematic body keeps the waiting ball from falling or being knocked away.
void Ball::SetupPlayerBall() {
    Setup();
    state = BallState::AimingBall;
    if (auto* body = rb()) body->SetKinematic(true);
    gameObject()->SetLayer(Layers::Player);
    // It waits behind the funnel's tinted glass: drawn over it, in its own colour.
    if (engine::MeshRenderer* renderer = meshRenderer())
        if (ColorManager* colors = ColorManager::Instance.Get())
            renderer->SetMaterial(RenderMaterialOverGlass(colors->GetMaterialForType(ballType)));
}

void Ball::SetupBallMaterial(BallType type) {
    engine::MeshRenderer* renderer = meshRenderer();
    if (!renderer) return;
    ColorManager* colors = ColorManager::Instance.Get();
    renderer->SetMaterial(colors ? RenderMaterialFor(colors->GetMaterialForType(type)) : nullptr);
}

void Ball::ShootBall(engine::Vector3 aimDirection) {
    state = BallState::ShootingBall;
    // Replaces the over-glass material the ball wore while waiting in the shooter.
    SetupBallMaterial(ballType);
    engine::Rigidbody* body = rb();
    if (!body) return;
    body->SetKinematic(false);
    // Saved only when no straight flight is running. A second shot during one would read the
    // gravity already switched off, and EndStraightFlight would then leave the ball without it.
    if (!straightFlight_) gravityBeforeShot_ = body->useGravity();
    straightFlight_ = true;
    body->SetUseGravity(false);
    BallManager* manager = Manager();
    // Only the direction of the aim counts: (0, 2, 0) and (0, 5, 0) give the same velocity. A zero
    // aim gives a ball at rest.
    body->SetVelocity(SafeNormalize(aimDirection) * (manager ? manager->maxVelocity : 10.0f));
}

// The flag lets Update call this every frame: gravity is restored once per flight, and later
// changes to it are not overwritten.
void Ball::EndStraightFlight() {
    if (!straightFlight_) return;
    straightFlight_ = false;
    if (auto* body = rb()) body->SetUseGravity(gravityBeforeShot_);
}

void Ball::Start() {
    // Joining at the start step spares this ball from a destroy-all raised by the call that
    // spawned it (a level start builds the new heap first, then clears the old balls).
    Listen(BallManager::OnDestroyAllBalls, &Ball::DestroyBall);
}

void Ball::DestroyBall() {
    engine::Destroy(gameObject());
}

void Ball::FixedUpdate() {
    // The ball's own gravity, twice the world's: -9.81 gives -19.62. As an acceleration it acts
    // alike on balls of any mass, and it does not depend on the body's gravity flag.
    if (!useBuiltInPhysics) {
        if (auto* body = rb()) {
            engine::PhysicsWorld* world = World();
            float gy = world ? world->gravity().y : -9.81f;
            body->AddForce(engine::Vector3(0, 1, 0) * (2.0f * gy), engine::ForceMode::Acceleration);
        }
    }
    // The mark lasts until the next fixed step, after which the ball can take a new push.
    if (isBeingPushed) isBeingPushed = false;
}

void Ball::Update() {
    if (state != BallState::ShootingBall) {
        EndStraightFlight();
        return;
    }
    BallManager* manager = Manager();
    engine::PhysicsWorld* world = World();
    engine::Rigidbody* body = rb();
    if (!manager || !world || !body) return;

    // Read before the landing code, because RaycastCollision sets the velocity to zero.
    engine::Vector3 v = body->velocity();
    engine::Vector3 dir = SafeNormalize(v);
    engine::Vector3 position = transform()->position();
    BallShooter* shooter = manager->ballShooter.Get();

    Ball* target = ShotTargetAt(position);
    if (target) {
        if (shooter) shooter->ShotCompleted();
        // Comes before RaycastCollision, while the velocity and layer are still those of the shot.
        GiveNeighboursPush(glm::length(v) * 0.5f, v * 0.5f, position);
        RaycastCollision(target);
    } else if (IsWithinCollisionRadius()) {
        if (shooter) shooter->ShotCompleted();
        PlowIntoBalls();
    }
    // A dir.y below -0.3 means falling more than about 17 degrees below the horizontal. Such a
    // ball is cleared directly, without the flash and sound of ChainTriggered.
    if (dir.y < -0.3f && transform()->position().y < 8.0f) {
        engine::Debug::Log("Ball turned back");
        if (shooter) shooter->ShotCompleted();
        state = BallState::ClearedBall;
        ClearBall();
    }
}

void Ball::RaycastCollision(Ball*) {
    if (state != BallState::ShootingBall) return;
    if (auto* body = rb()) body->SetVelocity(engine::Vector3(0));
    // State and layer change before the combo attempt, so the manager receives a ball that already
    // belongs to the heap.
    state = BallState::LevelBall;
    gameObject()->SetLayer(Layers::LevelBall);
    if (BallManager* manager = Manager()) manager->TryTriggerCombo(this);
}

void Ball::PlowIntoBalls() {
    engine::Debug::Log("PlowIntoBalls");
    state = BallState::LevelBall;
    gameObject()->SetLayer(Layers::LevelBall);
    engine::Rigidbody* body = rb();
    if (body) {
        engine::Vector3 p = body->position();
        engine::Vector3 v = body->velocity();
        // Drives the ball half a unit further along its flight, into the gap it hit.
        body->MovePosition(p + SafeNormalize(v) * 0.5f);
        // The layer is already LevelBall, so if the mask covers it the ball finds itself too and
        // takes the push: with zero offset it gains a third of its speed along its flight.
        GiveNeighboursPush(glm::length(v), SafeNormalize(v), transform()->position());
    }
    AudioManager::PlaySoundEffect(squezeInSfx.get(), nullptr);
}

// Calls PushMe, which calls this again around the pushed ball, so the push spreads through
// touching neighbours. The isBeingPushed check is what ends the recursion.
void Ball::GiveNeighboursPush(float forceMag, engine::Vector3 vel, engine::Vector3 sourcePos) {
    engine::PhysicsWorld* world = World();
    if (!world) return;
    auto neighbours = world->OverlapSphere(transform()->position(), detectionRadius(), LayerMask);
    for (engine::Collider* collider : neighbours) {
        engine::GameObject* object = collider->gameObject();
        if (object->layer() != Layers::LevelBall) continue;
        Ball* other = object->GetComponent<Ball>();
        if (other && !other->isBeingPushed) other->PushMe(forceMag, vel, sourcePos);
    }
}

void Ball::PushMe(float force, engine::Vector3 velocity, engine::Vector3 sourcePos) {
    // Must be set before the push is passed on; otherwise two neighbours would push each other
    // without end.
    isBeingPushed = true;
    engine::Vector3 offset = transform()->position() - sourcePos;
    engine::Vector3 dir = SafeNormalize(offset + velocity * 0.2f);
    // Weakens with distance from the source: for a force of 10, an offset of 2 gives k = 2 / 8 and
    // a speed change of 2.5, an offset of 6 gives about 1.67. The force itself is handed on
    // undiminished, with the first ball's position.
    float k = 2.0f / (glm::length(offset) + 6.0f);
    if (auto* body = rb()) body->AddForce(dir * force * k, engine::ForceMode::VelocityChange);
    GiveNeighboursPush(force, velocity, sourcePos);
}

bool Ball::IsWithinCollisionRadius() const {
    return IsWithinCollisionRadiusAt(transform()->position());
}

bool Ball::IsWithinCollisionRadiusAt(const engine::Vector3& position) const {
    engine::PhysicsWorld* world = World();
    BallManager* manager = Manager();
    if (!world || !manager) return false;
    for (engine::Collider* collider :
         world->OverlapSphere(position, manager->collisionRadius, LayerMask))
        if (collider->gameObject() != gameObject()) return true;
    return false;
}

Ball* Ball::ShotTargetAt(const engine::Vector3& position, bool* othersInReach) const {
    if (othersInReach) *othersInReach = false;
    engine::PhysicsWorld* world = World();
    BallManager* manager = Manager();
    if (!world || !manager) return nullptr;
    for (engine::Collider* collider :
         world->OverlapSphere(position, manager->shootDetectionRadius, LayerMask)) {
        // Set before the colour and state filter, so a collider that is no target still counts. A
        // returned target has set it as well.
        if (othersInReach && collider->gameObject() != gameObject()) *othersInReach = true;
        Ball* other = collider->gameObject()->GetComponent<Ball>();
        if (other && other != this && other->ballType == ballType &&
            other->state == BallState::LevelBall)
            return other;
    }
    return nullptr;
}

std::vector<Ball*> Ball::MatchingBallsAround(const engine::Vector3& position, float radius) const {
    std::vector<Ball*> result;
    engine::PhysicsWorld* world = World();
    if (!world) return result;
    for (engine::Collider* collider : world->OverlapSphere(position, radius, LayerMask)) {
        Ball* other = collider->gameObject()->GetComponent<Ball>();
        if (!other || other == this || other->ballType != ballType) continue;
        // An object with several colliders can be reported more than once; it is listed once.
        if (std::find(result.begin(), result.end(), other) == result.end()) result.push_back(other);
    }
    return result;
}

std::vector<Ball*> Ball::GetAdjucantMatchingBalls(int iteration) const {
    BallManager* manager = Manager();
    if (!manager) return {};
    // The first step uses the radius ShotTargetAt stopped the shot with, so the ball that stopped
    // it is found again; later steps use the detection radius.
    float radius = iteration == 0 ? manager->shootDetectionRadius : detectionRadius();
    return MatchingBallsAround(transform()->position(), radius);
}

void Ball::ChainTriggered() {
    // A chain can reach a ball twice; the state check keeps it from being cleared and reported
    // again.
    if (state == BallState::ClearedBall) return;
    state = BallState::ClearedBall;
    DoFlashRoutine();
    ClearBall();
    AudioManager::PlaySoundEffect(clearSfx.get(), nullptr);
}

void Ball::DoFlashRoutine() {
    StartSequence("Flash_CR", Flash_CR());
}

engine::Sequence Ball::Flash_CR() {
    if (auto* renderer = meshRenderer()) {
        ColorManager* colors = ColorManager::Instance.Get();
        renderer->SetMaterial(colors ? RenderMaterialFor(colors->GetFlashMaterial()) : nullptr);
    }
    // Shorter than the 0.3 seconds ClearBall takes to shrink the ball, so its own colour is back
    // before the shrinking ends.
    co_await engine::WaitForSeconds(0.2);
    SetupBallMaterial(ballType);
}

void Ball::ClearBall() {
    engine::Rigidbody* body = rb();
    if (body) body->SetKinematic(false);
    // The z lock has to go before the impulse below, which pushes along z and would otherwise move
    // nothing.
    HoldInPlane(false);
    gameObject()->SetLayer(Layers::Ball);
    engine::Tween::Scale(transform(), engine::Vector3(0.8f), 0.3f).SetEase(engine::Ease::InQuint);
    if (body) body->AddForce(engine::Vector3(0, 0, 1) * -3.0f, engine::ForceMode::Impulse);
    // Scales the current radius, so 0.5 becomes 0.375 and a second call would shrink it again.
    if (auto* sphere = GetComponent<engine::SphereCollider>())
        sphere->SetRadius(sphere->radius() * 0.75f);
    if (BallManager* manager = Manager()) manager->BallCleared(this);
}

void Ball::OnBallLeftEntryFunnel() {
    // Cleared directly, not through EndStraightFlight, which could switch the body's gravity back
    // on. With that off and useBuiltInPhysics false, the pull in FixedUpdate is the only gravity
    // left.
    straightFlight_ = false;  // the game's own gravity from here on
    engine::Rigidbody* body = rb();
    if (body) {
        body->SetUseGravity(false);
        body->SetDrag(0);
        body->SetAngularDrag(0);
    }
    useBuiltInPhysics = false;
}

void Ball::ResetVelocity() {
    if (auto* body = rb()) body->SetVelocity(engine::Vector3(0));
}

// A touch ends the straight flight but not the shot: the state stays ShootingBall, and Update goes
// on testing for a landing. Wall sounds are kept to cleared balls.
void Ball::OnCollisionEnter(const engine::Collision& collision) {
    // The aim line ends at the first thing the shot touches, and so does its straight flight.
    if (state == BallState::ShootingBall) EndStraightFlight();
    if (state != BallState::ClearedBall) return;
    engine::GameObject* other = collision.gameObject();
    if (other && other->layer() == Layers::Wall)
        AudioManager::PlaySoundEffect(wallBounceSfx.get(), nullptr);
}

}  // namespace game
