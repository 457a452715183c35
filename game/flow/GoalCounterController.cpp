/*
 * Builds a row of goal icons from the level's boxes and reveals them one by one. Setup clears the
 * previous row and makes a hidden icon for each target. The LevelStart animation then calls back
 * through the events registered in Awake to play the start sound and run the reveal. The reveal
 * works on the icons list, so Setup must have filled it before the ShowIcons event arrives.
 */
#include "game/flow/GoalCounterController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/audio/AudioManager.h"
#include "game/core/ZavGameGlobals.h"
#include "game/flow/GoalIconDisplay.h"

namespace game {

GoalCounterParameters::GoalCounterParameters(const std::vector<LevelData::CollectBoxData>& boxes) {
    Targets.reserve(boxes.size());
    for (const auto& box : boxes)
        Targets.push_back({box.Type, box.Amount});
}

bool GoalCounterController::debugHide() const {
    return ZavGameGlobals::HideUI;
}

void GoalCounterController::Awake() {
    RegisterAnimationEvent("LevelStartAudio", [this] { LevelStartAudio(); });
    RegisterAnimationEvent("ShowIcons", [this] { ShowIcons(); });
}

void GoalCounterController::Setup(Parameters p) {
    // Returns before the base setup, so the earlier parameters and icons stay as they were on the
    // inactive object.
    if (ZavGameGlobals::HideUI) {
        gameObject()->SetActive(false);
        return;
    }
    ControllerBase<Parameters>::Setup(std::move(p));
    // Runs before the template check, so a missing template leaves an empty row rather than the
    // last level's goals.
    ClearOldIcons();
    if (!goalIconDisplayTemplate) {
        engine::Debug::LogError("GoalCounterController: " + DisplayText() +
                                " has no goal icon template");
        return;
    }
    engine::Transform* row = layoutGroup ? layoutGroup->transform() : transform();
    for (const auto& target : parameters.Targets) {
        engine::GameObject* copy = engine::Instantiate(*goalIconDisplayTemplate->gameObject(), row);
        auto* display = copy->GetComponent<GoalIconDisplay>();
        // The order matters: Setup writes through the icon's part references, which must point
        // into the copy by then and not into the template.
        display->BindCopiedParts(*goalIconDisplayTemplate);
        display->Setup(target);
        display->Activate(false);
        icons.emplace_back(display);
    }
}

void GoalCounterController::LevelStartAnimation() {
    if (engine::Animator* player = animator.Get()) {
        player->Play("LevelStart");
        return;
    }
    engine::Debug::LogWarning("GoalCounterController: " + DisplayText() + " has no animator");
}

void GoalCounterController::LevelStartAudio() {
    AudioManager::PlaySoundEffect(levelStartSfx, transform());
}

void GoalCounterController::ShowIcons() {
    // The sequence takes its own copy of the list, so clearing or refilling icons cannot disturb
    // its loop.
    StartSequence("ShowIcons", ShowIcons_CR(icons));
}

engine::Sequence GoalCounterController::ShowIcons_CR(
    std::vector<engine::Ref<GoalIconDisplay>> reveal) {
    for (auto& ref : reveal) {
        // The wait comes before each icon, so three icons appear after about 0.2, 0.4 and 0.6
        // seconds. An icon that is gone still uses up its step.
        co_await engine::WaitForSeconds(kRevealStepSeconds);
        GoalIconDisplay* icon = ref.Get();
        if (!icon) continue;
        icon->Activate(true);
        icon->DoBounce();
        AudioManager::PlaySoundEffect(iconCountSfx);
    }
}

void GoalCounterController::ClearOldIcons() {
    // The reveal of the old icons ends with them; the new ones wait for their own.
    StopSequence("ShowIcons");
    for (auto& ref : icons) {
        if (GoalIconDisplay* icon = ref.Get()) {
            // Out of the row at once, although the object goes only at the end of the frame.
            icon->gameObject()->SetActive(false);
            engine::Destroy(icon->gameObject());
        }
    }
    icons.clear();
}

}  // namespace game
