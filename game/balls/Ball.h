#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/levels/BallType.h"

namespace engine {
class Rigidbody;
class MeshRenderer;
class SphereCollider;
}  // namespace engine

namespace game {

class OneShotSoundEffect;

// One coloured ball: in the heap, in the shooter, in flight, or cleared and on its way to a box.
class Ball : public engine::ComponentOf<Ball> {
public:
    using BallType = game::BallType;
    enum class BallState : int {
        LevelBall = 0,
        AimingBall = 1,
        ShootingBall = 2,
        PlowingBall = 3,  // declared; never set
        ClearedBall = 4,
    };

    std::shared_ptr<OneShotSoundEffect> clearSfx;
    std::shared_ptr<OneShotSoundEffect> wallBounceSfx;
    std::shared_ptr<OneShotSoundEffect> squezeInSfx;
    BallState state = BallState::LevelBall;
    BallType ballType = BallType::Yellow;
    engine::LayerMask LayerMask = 0;
    bool ballIsDead = false;
    bool useBuiltInPhysics = false;
    bool isBeingPushed = false;
    bool willFall = false;

    engine::MeshRenderer* meshRenderer() const;
    float detectionRadius() const;
    engine::Rigidbody* rb() const;
    BallType Type() const { return ballType; }

    void Setup();
    void SetupPlayerBall();
    // Heap and shot balls keep to the plane they are in (the slot is a little deeper than a
    // ball, and a ball leaning on the glass or back wall costs the physics two more contacts);
    // a cleared ball is let go to fall through the glass into the funnel.
    void HoldInPlane(bool hold);
    void SetupBallMaterial(BallType type);
    void ShootBall(engine::Vector3 aimDirection);
    void RaycastCollision(Ball* ball);
    void PlowIntoBalls();
    void GiveNeighboursPush(float forceMag, engine::Vector3 vel, engine::Vector3 sourcePos);
    void PushMe(float force, engine::Vector3 velocity, engine::Vector3 sourcePos);
    bool IsWithinCollisionRadius() const;
    std::vector<Ball*> GetAdjucantMatchingBalls(int iteration) const;
    // The shot test of this ball as if it were at `position`: the heap ball of its colour it
    // stops against there, and whether anything is close enough to plough into.
    // `othersInReach`, when given, tells whether the test saw any collider but this ball's.
    Ball* ShotTargetAt(const engine::Vector3& position, bool* othersInReach = nullptr) const;
    bool IsWithinCollisionRadiusAt(const engine::Vector3& position) const;
    // The balls of this ball's colour within `radius` of `position`, itself left out.
    std::vector<Ball*> MatchingBallsAround(const engine::Vector3& position, float radius) const;
    void ChainTriggered();
    void DoFlashRoutine();
    void ClearBall();
    void OnBallLeftEntryFunnel();
    void OnBallCollectedInBasket() { ResetVelocity(); }
    void ResetVelocity();
    engine::Rigidbody* GetRB() const { return rb(); }
    void DestroyBall();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Sequence Flash_CR();
    void EndStraightFlight();
    // A shot flies straight, as its aim line shows, until it touches something or its shot
    // ends; then the ball falls under gravity again.
    bool straightFlight_ = false;
    bool gravityBeforeShot_ = true;
};

// Unit vector, or zero for a vector of length 0.00001 or less (the engine's usual rule).
engine::Vector3 SafeNormalize(const engine::Vector3& v);

}  // namespace game
