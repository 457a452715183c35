#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelData.h"

namespace engine {
class Transform;
}

namespace game {

class Ball;
class BallManager;
class BoxCollector;
class EndPipe;

// One pipe system below the funnel: its boxes, the end pipe and the output point of each.
// Tells which box a ball goes to (now, or counting the balls already on their way), and
// whether all boxes are, or will be, full.
class PipeOutputController : public engine::ComponentOf<PipeOutputController> {
public:
    engine::Ref<engine::Transform> spawnPos;            // kept from the authored system; unused
    std::vector<engine::Ref<BoxCollector>> collectors;  // in routing order
    std::vector<engine::Ref<EndPipe>> endPipes;         // same index as collectors
    // Same index as collectors: where each box's balls come out, sent along its forward axis.
    std::vector<engine::Ref<engine::Transform>> Outputs;

    static constexpr const char* kSetupError = "Pipe output not setup correctly";

    // Gives each box its colour, amount, output and end pipe. False, with an error line, when
    // the system cannot take the level: outputs and boxes differ in number (no box touched),
    // or the level has more boxes than pipes (those with a pipe are set up).
    bool Setup(const std::vector<LevelData::CollectBoxData>& collectBoxData);
    void Activate(bool active);

    BoxCollector* GetMatchingBoxController(BallType type) const;
    BoxCollector* GetMatchingBoxControllerPredicted(BallType type) const;
    // A ball was cleared: book it on the box it is predicted to reach.
    void BallCleared(Ball* ball);
    bool AreAllBoxesFull() const;
    bool WillAllBoxesFillUpInThisShot() const;
    bool ContainsCollector(const BoxCollector* collector) const;

    // Subscribed at the first activation; deactivating keeps it, destroying ends it.
    bool listensForClearedBalls() const { return listensForClearedBalls_; }

    void Start() override;

private:
    template <typename IsFull>
    BoxCollector* Route(BallType type, IsFull isFull) const;

    bool listensForClearedBalls_ = false;
};

}  // namespace game
