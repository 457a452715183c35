#pragma once
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/balls/Ball.h"
#include "game/core/SingletonManager.h"

namespace engine {
class Texture;
}

namespace game {

class BallPack;
class BallShooter;
class FunnelCollectorController;
class LevelData;

// The matching neighbours a chain walks on from each heap ball (within the ball's own detection
// radius), each asked of the physics world once. Only valid while nothing moves: one aim search
// in one frame keeps one, never across frames.
class ChainNeighbours {
public:
    const std::vector<Ball*>& Of(const Ball& ball);
    // Starts a new chain walk: no ball is in it yet.
    void BeginWalk() { ++walk_; }
    // True the first time `ball` is asked in this walk.
    bool JoinsWalk(const Ball& ball);

private:
    struct Entry {
        std::vector<Ball*> around;
        bool found = false;
        unsigned walk = 0;
    };
    std::unordered_map<const Ball*, Entry> entries_;
    unsigned walk_ = 0;
};

// Holds the tuning every ball reads, the level's ball templates and heap, picks the shooter's
// next colour, and turns a same-colour attachment into a chain cleared as a timed combo.
class BallManager : public engine::ComponentOf<BallManager, SingletonManager<BallManager>> {
public:
    // Every ball joins this at its start step; raising it destroys them all.
    static inline engine::StaticEvent<> OnDestroyAllBalls;

    std::shared_ptr<BallPack> CurrentBallPack;
    float maxVelocity = 10;
    float ballDetectionRadius = 1;
    float shootDetectionRadius = 1.5f;
    float collisionRadius = 1;
    // Shared with the spawner: the heap balls not yet taken into a chain.
    std::shared_ptr<std::vector<engine::Ref<Ball>>> ballsInLevel =
        std::make_shared<std::vector<engine::Ref<Ball>>>();
    bool ShowDetectionRadius = true;
    bool ShowCollisionRadius = true;
    engine::Ref<BallShooter> ballShooter;
    engine::Ref<FunnelCollectorController> funnelController;
    std::vector<Ball*> ballTemplates;  // template objects live outside the scene, in the pack
    engine::Event<Ball*> OnBallCleared;

    void SetupManager() override;
    void Setup(const LevelData& levelData);
    std::vector<Ball*> GetBallTemplates(const LevelData& levelData) const;
    void SetLevel(std::shared_ptr<std::vector<engine::Ref<Ball>>> levelBalls);
    Ball* GetBall(BallType ballType) const;
    Ball* GetRandomBall() const;
    Ball* GetAvailableRandomBall();
    std::vector<Ball*> GetAvailableBalls(const std::vector<BallType>& ballTypes) const;
    void TryTriggerCombo(Ball* playerBall);
    std::vector<Ball*> GetChainedBalls(Ball* fromBall);
    // The balls a chain would take if `shotBall` stopped at `position`, found the way
    // GetChainedBalls finds them but claiming none: what the aim line and the bot look at.
    // A search trying many positions in one frame passes one `neighbours` to all of them.
    std::vector<Ball*> PreviewChain(const Ball& shotBall, const engine::Vector3& position,
                                    ChainNeighbours* neighbours = nullptr) const;
    static void ClearAllBalls() {
        if (OnDestroyAllBalls.HasListeners()) OnDestroyAllBalls.Raise();
    }
    void BallCleared(Ball* ball) {
        if (OnBallCleared.HasListeners()) OnBallCleared.Raise(ball);
    }
    std::shared_ptr<engine::Texture> GetSpriteForTypeInCurrentPack(BallType ballType) const;

private:
    void FindMatchingBallsRecursively(Ball* ball, int iteration, std::vector<Ball*>& result);
    // Walks on from `ring`, the matching neighbours found at `iteration`; `claim` marks each
    // ball as falling and takes it out of the heap list. `neighbours`, when given, answers for
    // the physics world.
    void CollectChain(const std::vector<Ball*>& ring, int iteration, std::vector<Ball*>& result,
                      bool claim, ChainNeighbours* neighbours = nullptr) const;
    engine::Sequence Combo_CR(std::vector<engine::Ref<Ball>> chainedBalls);
};

}  // namespace game
