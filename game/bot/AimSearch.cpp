/*
 * Searches for the pointer position whose shot would clear the most balls, spread over several
 * calls. Begin takes a snapshot of the ball and shooter and lists candidate pointers; Advance then
 * works through that list from a cursor, previewing shots against the current heap and keeping the
 * best choice. Clear puts everything back to the idle state, and Begin calls it first, so a new
 * search inherits no score or cursor.
 */
#include "game/bot/AimSearch.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/balls/GameLayers.h"

namespace game {

void AimSearch::Begin(const Ball& shotBall, const engine::Vector3& shooterPosition, int angleSteps,
                      std::vector<engine::Vector2> avoid) {
    Clear();
    running_ = true;
    ball_.Reset(&shotBall);
    stateAtBegin_ = shotBall.state;
    ballPosition_ = shotBall.transform()->position();
    shooterPosition_ = shooterPosition;
    float width = static_cast<float>(engine::Screen::width());
    engine::Camera* camera = engine::Camera::main();
    float lowY = 10.0f;
    if (camera) lowY = std::max(1.0f, camera->WorldToScreenPoint(shooterPosition).y);
    std::vector<engine::Vector2> listed;
    // The sweep spans 6% to 94% of the width: with 28 steps and 1000 pixels, x runs from 60 to
    // 940. The inner max keeps a single step from dividing by zero.
    for (int i = 0; i < angleSteps; ++i)
        listed.emplace_back(width * (0.06f + 0.88f * i / std::max(1, angleSteps - 1)), lowY);
    // Direct aims at the heap balls a player can see (every third one keeps it quick).
    if (camera) {
        int n = 0;
        for (Ball* ball : shotBall.gameObject()->scene()->FindObjectsOfType<Ball>()) {
            if (ball->state != Ball::BallState::LevelBall ||
                ball->gameObject()->layer() != Layers::LevelBall)
                continue;
            if (n++ % 3) continue;
            engine::Vector3 s = camera->WorldToScreenPoint(ball->transform()->position());
            listed.emplace_back(s.x, s.y);
        }
    }
    const float avoidRadius = width * 0.08f;
    for (const engine::Vector2& pointer : listed) {
        bool nearTaken = std::any_of(avoid.begin(), avoid.end(), [&](const engine::Vector2& a) {
            return glm::length(a - pointer) < avoidRadius;
        });
        if (!nearTaken) pointers_.push_back(pointer);
    }
}

bool AimSearch::Advance(int aims) {
    const Ball* shotBall = ball_.Get();
    // Stored positions and scores hold only for the state the ball began in, so a change drops
    // them all.
    if (!shotBall || shotBall->state != stateAtBegin_) {
        Clear();
        return false;
    }
    BallManager* balls = BallManager::Instance.Get();
    // Nothing moves within a frame: each heap ball's neighbours are looked up once for this
    // frame's aims. The heap moves between frames, so the next frame asks again.
    ChainNeighbours neighbours;
    for (; aims > 0 && next_ < pointers_.size(); --aims) {
        // The cursor moves before the preview, so an aim without a preview still counts as tried
        // and the search can finish.
        const engine::Vector2& pointer = pointers_[next_++];
        engine::Vector3 direction = BallShooter::AimFor(pointer, ballPosition_, engine::Vector3(0));
        auto preview = BallShooter::PreviewShot(*shotBall, shooterPosition_, direction);
        if (!preview) continue;
        int score = 0;
        if (preview->matches && balls)
            score = 1 + static_cast<int>(
                            balls->PreviewChain(*shotBall, preview->stopPoint, &neighbours).size());
        // Strictly greater, so a tie keeps the earlier aim; a plough (0) still beats the initial
        // -1.
        if (score > best_.score) best_ = AimChoice{pointer, direction, preview->lineEnd, score};
    }
    return next_ == pointers_.size();
}

void AimSearch::Clear() {
    running_ = false;
    ball_.Reset();
    pointers_.clear();
    next_ = 0;
    best_ = AimChoice{};
}

int AimSearch::AimsPerFrameWithin(int frames) const {
    // Rounds the division up: 41 aims over 4 frames give 44 / 4 = 11 a frame, where 10 would leave
    // one over.
    const std::size_t share = std::max(1, frames);
    return std::max(1, static_cast<int>((aimsLeft() + share - 1) / share));
}

bool AimSearch::IsFor(const Ball& ball) const {
    return ball_.Get() == &ball && ball.state == stateAtBegin_;
}

}  // namespace game
