#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/balls/Ball.h"
#include "game/bot/AimPlanner.h"

namespace game {

// The bot's aim search for one ball, a share of its aims a frame so that no frame carries the
// whole search: it lists the aims when it begins (angle aims across the screen, direct aims at
// the heap balls a player can see, none near `avoid`), tries the next few each frame with the
// heap as it stands that frame, and keeps the best in the order listed. Counted in aims, never
// in time, so a headless run plays the same every time.
class AimSearch {
public:
    void Begin(const Ball& shotBall, const engine::Vector3& shooterPosition, int angleSteps = 28,
               std::vector<engine::Vector2> avoid = {});
    // Tries up to `aims` more aims; true once every aim is tried. A ball that went away or left
    // the state it was in when the search began ends the search (false): begin again.
    bool Advance(int aims);
    void Clear();

    // Searching (or done) for this ball, still in the state it was in when the search began.
    bool IsFor(const Ball& ball) const;
    // Begun and neither cleared nor ended by its ball.
    bool running() const { return running_; }
    bool done() const { return running_ && next_ == pointers_.size(); }
    std::size_t aimsLeft() const { return pointers_.size() - next_; }
    // The fewest aims a frame that try every aim left within `frames` frames.
    int AimsPerFrameWithin(int frames) const;
    // The best aim so far; score -1 while none has found the heap.
    const AimChoice& best() const { return best_; }

private:
    engine::Ref<const Ball> ball_;
    Ball::BallState stateAtBegin_ = Ball::BallState::AimingBall;
    engine::Vector3 ballPosition_{0};
    engine::Vector3 shooterPosition_{0};
    std::vector<engine::Vector2> pointers_;  // not near a press the UI took
    std::size_t next_ = 0;
    AimChoice best_;
    bool running_ = false;
};

}  // namespace game
