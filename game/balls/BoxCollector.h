#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/balls/Ball.h"
#include "game/core/ControllerBase.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class EndPipe;
class OneShotSoundEffect;

// A set of balls held by weak handles: a ball destroyed since it was added still counts (the
// box's tally is what it took in, not what is left of it).
class BallSet {
public:
    bool Add(Ball* ball);  // false when it is already in
    bool Remove(const Ball* ball);
    bool Contains(const Ball* ball) const;
    std::size_t size() const { return balls_.size(); }
    bool empty() const { return balls_.empty(); }
    void Clear() { balls_.clear(); }
    // The balls still alive.
    std::vector<Ball*> Alive() const;
    // Forgets the balls that were destroyed.
    void DropDead();

private:
    std::unordered_map<std::uint64_t, engine::Ref<Ball>> balls_;
};

// What a box is given for a level.
struct BoxCollectorParameters {
    BallType Type = BallType::Yellow;     // Multicolor boxes take the overflow of every colour
    int AmountToCollect = 0;              // balls that make the box full
    engine::Vector3 OutputPos{0};         // where released balls appear
    engine::Vector3 OutputDir{0, -1, 0};  // where they are sent
    engine::Ref<game::EndPipe> EndPipe;   // bounced on every release
};

// A collecting box: queues the balls the funnel hands it, hides them, and releases them one by
// one at its pipe output into the box, where they stay. Counts what it took in and what is
// still on its way to it, and shows how many are missing.
class BoxCollector
    : public engine::ComponentOf<BoxCollector, ControllerBase<BoxCollectorParameters>> {
public:
    using Parameters = BoxCollectorParameters;

    // Raised after every release, with the box.
    static inline engine::StaticEvent<BoxCollector*> OnBallCollected;

    engine::Vector3 xInput{0};  // kept from the authored box; nothing reads it
    engine::Ref<engine::SpriteRenderer> iconRenderer;
    BallSet collectedBalls;               // taken in during this level
    BallSet fallingBalls;                 // predicted for this box when cleared, not yet taken in
    engine::Ref<engine::Text> debugText;  // the count label
    std::shared_ptr<OneShotSoundEffect> pipeCollectSFX;
    std::deque<engine::Ref<Ball>> queuedBalls;
    // Name of the running sort sequence; empty when none runs.
    std::string sortBallsSequence;

    int CollectedCount() const { return int(collectedBalls.size()); }
    int FallingCount() const { return int(fallingBalls.size()); }
    BallType TypeOfBox() const { return parameters.Type; }

    void Setup(Parameters goalTarget) override;
    bool IsBoxFull() const { return CollectedCount() >= parameters.AmountToCollect; }
    // Full once the balls waiting in its queue are released: what routing asks, so a burst that
    // reaches the funnel faster than the box releases still overflows into the next box.
    bool IsBoxFullCountingQueue() const {
        int queued = 0;
        for (const auto& ball : queuedBalls)
            queued += ball ? 1 : 0;
        return CollectedCount() + queued >= parameters.AmountToCollect;
    }
    bool WillBoxBeFull() const {
        return CollectedCount() + FallingCount() >= parameters.AmountToCollect;
    }
    void BallCleared(Ball* ball) { fallingBalls.Add(ball); }
    void TryStartSortBall(Ball* ball);
    void SortBall(Ball* ball);
    void UpdateCollectedText();
    // The box's label: "collected/amount", with a tick once the box is full.
    static std::string CountLabel(int collected, int amount);
    // The label's text as last set (also kept when the box has no label).
    const std::string& CountText() const { return countText_; }

    static constexpr const char* kSortSequenceName = "ProcessQueuedBalls_CR";
    static constexpr float kReleaseSpeed = 5.0f;
    // A released ball slower than this for kSettleSeconds, and this far below the output,
    // has settled: its body is switched off and its collider stays as a static one. The pile
    // then costs the physics nothing; the box still shows and counts every ball, and the top
    // of an overfull pile keeps moving so it never blocks the balls still coming.
    static constexpr float kSettleSpeed = 0.3f;
    static constexpr float kSettleSeconds = 0.5f;
    static constexpr float kSettleBelowOutput = 2.0f;

    void Update() override;
    // Released balls still moving in the box.
    std::size_t MovingCount() const { return moving_.size(); }

private:
    struct Moving {
        engine::Ref<Ball> ball;
        float stillFor = 0;
    };
    std::vector<Moving> moving_;
    engine::Sequence ProcessQueuedBalls_CR();
    void SetCountText(std::string text);
    std::string countText_;
};

}  // namespace game
