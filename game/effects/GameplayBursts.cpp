#include "game/effects/GameplayBursts.h"

#include "engine/core/Transform.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BoxCollector.h"
#include "game/effects/EffectManager.h"

namespace game {

void GameplayBursts::Start() {
    if (BallManager* balls = BallManager::Instance.Get())
        Listen(balls->OnBallCleared, &GameplayBursts::BallCleared);
    Listen(BoxCollector::OnBallCollected, &GameplayBursts::BallCollected);
}

void GameplayBursts::BallCleared(Ball* ball) {
    if (!ball) return;
    EffectManager::PlayPartyAtPos(PartyEffect::Poof, ball->transform()->position(),
                                  clearedParticles);
}

void GameplayBursts::BallCollected(BoxCollector* box) {
    if (!box) return;
    EffectManager::PlayPartyAtPos(PartyEffect::Splash, box->parameters.OutputPos,
                                  collectedParticles);
}

}  // namespace game
