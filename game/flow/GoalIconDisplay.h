#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/flow/GoalCounterController.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BoxCollector;

// One goal of the level: the colour's icon, a bright copy of it that pops in and bounces, and
// the number of balls its box still misses.
class GoalIconDisplay
    : public engine::ComponentOf<GoalIconDisplay,
                                 ControllerBase<GoalCounterController::Parameters::GoalTarget>> {
public:
    using GoalTarget = GoalCounterController::Parameters::GoalTarget;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> shadow;
    engine::Ref<engine::Text> countLabel;
    engine::Vector2 startCounterPos{0, 0};
    engine::PerObject<engine::TweenSequence> bounceSequence;  // a copy starts still

    // A copy made by Instantiate still refers to the original's parts: point it at its own.
    void BindCopiedParts(const GoalIconDisplay& original);

    void Awake() override;
    void Setup(GoalTarget t) override;
    void Activate(bool show);
    void DoBounce();
    void UpdateCounter(BoxCollector* collector);
};

}  // namespace game
