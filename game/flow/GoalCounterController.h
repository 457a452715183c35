#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/AnimationEventReceiver.h"
#include "game/core/ControllerBase.h"
#include "game/levels/LevelData.h"

namespace engine {
class Animator;
class GameObject;
class HorizontalLayoutGroup;
}  // namespace engine

namespace game {

class GoalIconDisplay;
class OneShotSoundEffect;

struct GoalCounterParameters {
    struct GoalTarget {
        BallType Type = BallType::Yellow;
        int TargetCount = 0;
    };
    std::vector<GoalTarget> Targets;

    GoalCounterParameters() = default;
    // One target per box of the level, in box order.
    explicit GoalCounterParameters(const std::vector<LevelData::CollectBoxData>& boxes);
};

// The row of goal icons at the top of the game screen: one per box of the level, each with the
// number of balls still missing. Rebuilt on every level start; its "LevelStart" animation plays
// the start sound and reveals the icons through animation events.
class GoalCounterController
    : public engine::ComponentOf<GoalCounterController, ControllerBase<GoalCounterParameters>>,
      public engine::AnimationEventReceiver {
public:
    using Parameters = GoalCounterParameters;

    // The icon every goal copies; its object lives outside the scene, kept by the owner below.
    engine::Ref<GoalIconDisplay> goalIconDisplayTemplate;
    std::shared_ptr<engine::GameObject> goalIconTemplateObject;
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;
    std::vector<engine::Ref<GoalIconDisplay>> icons;
    std::shared_ptr<OneShotSoundEffect> levelStartSfx;
    std::shared_ptr<OneShotSoundEffect> iconCountSfx;
    engine::Ref<engine::Animator> animator;

    static constexpr float kRevealStepSeconds = 0.2f;

    bool debugHide() const;

    void Awake() override;
    void Setup(Parameters p) override;
    void LevelStartAnimation();
    void LevelStartAudio();
    void ShowIcons();
    void ClearOldIcons();

private:
    engine::Sequence ShowIcons_CR(std::vector<engine::Ref<GoalIconDisplay>> reveal);
};

}  // namespace game
