/*
 * Shared helpers that start a level and look up balls in the running game. They return raw
 * pointers as a snapshot, so a caller that runs frames in which balls may be destroyed should hold
 * a Ref instead.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "fixtures/game/GameHarness.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/FieldLayout.h"
#include "game/core/ZavGameManager.h"

namespace game::testing {

// Skips references whose ball is gone and gives an empty list when there is no manager.
inline std::vector<Ball*> HeapBalls() {
    std::vector<Ball*> out;
    if (BallManager* manager = BallManager::Instance.Get())
        for (const auto& ref : *manager->ballsInLevel)
            if (Ball* ball = ref.Get()) out.push_back(ball);
    return out;
}

inline std::vector<Ball*> AllBalls(engine::Engine& engine) {
    return engine.scenes().activeScene()->FindObjectsOfType<Ball>(true);
}

// Tests the ball's centre, with 0.01 of slack in depth and no upper limit on height.
inline bool InSlot(const Ball* ball) {
    engine::Vector3 p = ball->transform()->position();
    return std::abs(p.x) < Field::kSlotHalfWidth && p.y > Field::kFloorTopY &&
           p.z > Field::kGlassZ - 0.01f && p.z < Field::kBackWallZ + 0.01f;
}

// Starts the harness's first level and lets the heap land.
inline void StartLevel(GameHarness& game, double settleSeconds = 0.0) {
    ZavGameManager::Instance->StartLevel();
    if (settleSeconds > 0) game.RunSeconds(settleSeconds);
}

inline Ball* FirstOfColour(BallType type, const std::vector<Ball*>& balls) {
    for (Ball* b : balls)
        if (b->ballType == type) return b;
    return nullptr;
}

}  // namespace game::testing
