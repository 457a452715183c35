#include "game/effects/GameplayBursts.h"

#include "engine/core/Transform.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BoxCollector.h"
#include "game/effects/EffectManager.h"
#include "game/levels/ColorManager.h"

namespace game {

void GameplayBursts::Start() {
    if (BallManager* balls = BallManager::Instance.Get())
        Listen(balls->OnBallCleared, &GameplayBursts::BallCleared);
    Listen(BoxCollector::OnBallCollected, &GameplayBursts::BallCollected);
}

void GameplayBursts::BallCleared(Ball* ball) {
    if (!ball) return;
    // The puff takes the colour of the ball that leaves.
    if (ColorManager* colours = ColorManager::Instance.Get())
        if (MaterialHandle material = colours->GetMaterialForType(ball->ballType))
            EffectManager::SetColours(PartyEffect::Poof, material->color, engine::Color::White());
    // In front of the ball, so the heap around it does not hide the puff.
    EffectManager::PlayPartyAtPos(PartyEffect::Poof,
                                  ball->transform()->position() + engine::Vector3(0, 0, -0.7f),
                                  clearedParticles);
}

void GameplayBursts::BallCollected(BoxCollector* box) {
    if (!box) return;
    EffectManager::PlayPartyAtPos(PartyEffect::Splash, box->parameters.OutputPos,
                                  collectedParticles);
}

}  // namespace game
