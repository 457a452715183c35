#include "game/bot/AimPlanner.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/balls/GameLayers.h"

namespace game {

AimChoice AimPlanner::Choose(const Ball& shotBall, const engine::Vector3& shooterPosition,
                             int angleSteps, const std::vector<engine::Vector2>& avoid) {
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
    BallManager* balls = BallManager::Instance.Get();
    AimChoice best;
    engine::Vector3 ballPosition = shotBall.transform()->position();
    const float avoidRadius = width * 0.08f;
    // Nothing moves during the search: each heap ball's neighbours are looked up once for all aims.
    ChainNeighbours neighbours;
    for (const engine::Vector2& pointer : pointers) {
        bool nearTaken = std::any_of(avoid.begin(), avoid.end(), [&](const engine::Vector2& a) {
            return glm::length(a - pointer) < avoidRadius;
        });
        if (nearTaken) continue;
        engine::Vector3 direction = BallShooter::AimFor(pointer, ballPosition, engine::Vector3(0));
        auto preview = BallShooter::PreviewShot(shotBall, shooterPosition, direction);
        if (!preview) continue;
        int score = 0;
        if (preview->matches && balls)
            score = 1 + static_cast<int>(
                            balls->PreviewChain(shotBall, preview->stopPoint, &neighbours).size());
        if (score > best.score) best = AimChoice{pointer, direction, preview->lineEnd, score};
    }
    return best;
}

}  // namespace game
