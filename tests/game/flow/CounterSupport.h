/*
 * Helpers shared by the counter tests: a box that can report balls without any being shot, and
 * short accessors into the running game. The accessors look their object up on each call, so a
 * harness must be booted first. FilledBox reaches the icons only through the static ball-collected
 * event.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "fixtures/game/GameHarness.h"
#include "game/balls/Ball.h"
#include "game/balls/BoxCollector.h"
#include "game/core/ZavGameGlobals.h"
#include "game/core/ZavGameManager.h"
#include "game/flow/GoalCounterController.h"
#include "game/flow/GoalIconDisplay.h"
#include "game/flow/MoveCounter.h"
#include "game/ui/GameScreen.h"

namespace game::testing {

// A box as the funnel makes it, outside the scene, that has taken in `count` balls.
class FilledBox {
public:
    FilledBox(BallType type, int amount) : object_("Box") {
        box_ = object_.AddComponent<BoxCollector>();
        box_->parameters.Type = type;
        box_->parameters.AmountToCollect = amount;
    }
    BoxCollector* box() { return box_; }
    // Takes in `count` more balls and reports it, as a box does after each release.
    void Collect(int count) {
        // The ball joins the list before the event is raised, so a listener that counts the list
        // already includes it. One event per ball means Collect(7) notifies seven times.
        for (int i = 0; i < count; ++i) {
            balls_.push_back(std::make_unique<engine::GameObject>("Ball"));
            box_->collectedBalls.Add(balls_.back()->AddComponent<Ball>());
            BoxCollector::OnBallCollected.Raise(box_);
        }
    }

private:
    engine::GameObject object_;
    BoxCollector* box_ = nullptr;
    // Keeps the ball objects alive as long as the box, whose list refers to components on them.
    std::vector<std::unique_ptr<engine::GameObject>> balls_;
};

inline LevelData GoalLevel(std::vector<LevelData::CollectBoxData> boxes, int moves = 8) {
    return MakeLevel({"YYYYYYYY", "YYYYYYYY"}, std::move(boxes), moves);
}

inline ZavGameManager* Game() {
    return ZavGameManager::Instance.Get();
}
inline GoalCounterController* Counter() {
    return GameScreen::Instance()->counterController.Get();
}
inline MoveCounter* Moves() {
    return GameScreen::Instance()->MoveCounter.Get();
}
// The pointers are a snapshot: a new Setup of the counter destroys these icons, so fetch them
// again afterwards.
inline std::vector<GoalIconDisplay*> Icons() {
    std::vector<GoalIconDisplay*> out;
    for (auto& ref : Counter()->icons)
        out.push_back(ref.Get());
    return out;
}
// Both parts must be on, because an icon waiting for its reveal already shows its third part, the
// plain icon image.
inline bool Revealed(GoalIconDisplay* icon) {
    return icon->shadow->gameObject()->activeSelf() && icon->countLabel->gameObject()->activeSelf();
}

}  // namespace game::testing
