#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bot/AimSearch.h"
#include "game/core/GameState.h"

namespace game {

class Ball;

// Plays like a person with a finger: it looks at the ball in the shooter and the heap on the
// screen, picks an aim, and presses, drags and releases through the same input path as a
// mouse. On the start and level-end screens it taps, once their prompt has had time to show.
class AutoPlayer : public engine::ComponentOf<AutoPlayer> {
public:
    float tapDelaySeconds = 1.3f;  // the tap prompts show after 1 s
    float retapSeconds = 2.0f;     // tap again when the screen did not go away
    // Press, drag, hold, release. The aim search runs over these frames, from the one before
    // the press, a share of its aims each, so no frame carries the whole search: the press
    // goes down at the best aim found so far and the drags follow the search to its best.
    static constexpr int kFramesPerGesture = 4;
    int framesPerGesture = kFramesPerGesture;
    // A ball still in the shooter this long after the release was not shot (the UI took the
    // press, a popup or a pause swallowed it): the bot plans that ball again.
    float replanSeconds = 0.6f;

    int shotsFired = 0;

    void Start() override;
    void Update() override;

private:
    void PlanShot(Ball& ball);
    // The search's next share of aims; the gesture still to play follows its best aim so far.
    void SearchOn();
    AimSearch search_;
    int aimsPerFrame_ = 1;
    engine::Vector2 pressedAt_{0, 0};
    std::vector<engine::Vector2> gesture_;  // pointer positions still to play
    std::size_t gestureStep_ = 0;
    engine::Ref<Ball> plannedFor_;
    float gestureEndedAt_ = 0;
    int attemptsForBall_ = 0;
    std::vector<engine::Vector2> takenByUI_;  // presses the UI took for this ball
    static constexpr int kAttemptsBeforeFallback = 3;
    GameState seenState_ = GameState::None;
    float stateSince_ = 0;
    float lastTap_ = -100;
    bool tapPending_ = false;
    int tapsThisState_ = 0;
    static constexpr int kTapsBeforeGivingUp = 3;
};

}  // namespace game
