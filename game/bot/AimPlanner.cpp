#include "game/bot/AimPlanner.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/balls/AimLine.h"
#include "game/balls/Ball.h"
#include "game/balls/BallShooter.h"
#include "game/balls/GameLayers.h"

namespace game {

engine::Vector3 AimPlanner::AimFor(engine::Vector2 pointer, const engine::Vector3& ballPosition,
                                   float previousZ) {
    float width = static_cast<float>(engine::Screen::width());
    float t = std::clamp((pointer.x - width * 0.5f) / width, -0.9f, 0.9f);
    float angle = t * 3.14159265358979f;
    engine::Vector3 aim(std::sin(angle), std::cos(angle), previousZ);
    engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    if (camera && world) {
        engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(pointer, 0));
        auto hit = world->Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                  Masks::Default);
        if (hit && hit->point.y > BallShooter::mirrorY)
            aim = engine::Vector3(hit->point.x, hit->point.y, -1.0f) - ballPosition;
    }
    return aim;
}

std::optional<engine::Vector3> AimPlanner::LineEnd(const engine::Vector3& shooterPosition,
                                                   const engine::Vector3& direction,
                                                   Ball** hitBall) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    if (hitBall) *hitBall = nullptr;
    if (!world) return std::nullopt;
    auto hit = FirstAimLineHit(shooterPosition + engine::Vector3(0, 0, 0.3f), direction, 0.45f,
                               Masks::AimLine);
    if (!hit) return std::nullopt;
    if (hitBall && hit->hit.collider)
        *hitBall = hit->hit.collider->gameObject()->GetComponent<Ball>();
    return hit->point;
}

int AimPlanner::GroupSize(Ball* start, BallType colour) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    if (!world || !start || start->ballType != colour) return 0;
    std::vector<Ball*> group{start};
    std::set<Ball*> seen{start};
    for (std::size_t i = 0; i < group.size(); ++i) {
        float radius = i == 0 ? 1.5f : 1.0f;
        for (engine::Collider* c :
             world->OverlapSphere(group[i]->transform()->position(), radius, Masks::LevelBall)) {
            Ball* n = c->gameObject()->GetComponent<Ball>();
            if (n && n->ballType == colour && !n->willFall && seen.insert(n).second)
                group.push_back(n);
        }
    }
    return static_cast<int>(group.size());
}

AimChoice AimPlanner::Choose(const Ball& shotBall, const engine::Vector3& shooterPosition,
                             int angleSteps) {
    std::vector<engine::Vector2> pointers;
    float width = static_cast<float>(engine::Screen::width());
    engine::Camera* camera = engine::Camera::main();
    float lowY = 10.0f;
    if (camera) lowY = std::max(1.0f, camera->WorldToScreenPoint(shooterPosition).y);
    for (int i = 0; i < angleSteps; ++i)
        pointers.emplace_back(width * (0.06f + 0.88f * i / std::max(1, angleSteps - 1)), lowY);
    // Direct aims at the heap balls a player can see (every third one keeps it quick).
    if (camera) {
        int n = 0;
        for (Ball* ball : shotBall.gameObject()->scene()->FindObjectsOfType<Ball>()) {
            if (ball->state != Ball::BallState::LevelBall ||
                ball->gameObject()->layer() != Layers::LevelBall)
                continue;
            if (n++ % 3) continue;
            engine::Vector3 s = camera->WorldToScreenPoint(ball->transform()->position());
            pointers.emplace_back(s.x, s.y);
        }
    }
    AimChoice best;
    engine::Vector3 ballPosition = shotBall.transform()->position();
    for (const engine::Vector2& pointer : pointers) {
        engine::Vector3 direction = AimFor(pointer, ballPosition, 0.0f);
        Ball* hitBall = nullptr;
        auto end = LineEnd(shooterPosition, direction, &hitBall);
        if (!end) continue;
        int score = 0;
        if (hitBall) score = 1 + 10 * GroupSize(hitBall, shotBall.ballType);
        if (score > best.score) best = AimChoice{pointer, direction, *end, score};
    }
    return best;
}

}  // namespace game
