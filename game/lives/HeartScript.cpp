/*
 * Moves one heart's fill to a new value with two sequences that run side by side, an ease and a
 * bounce, and share the `health` field.
 */
#include "game/lives/HeartScript.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSortingGroup.h"
#include "game/lives/LivesMotion.h"

namespace game {

void HeartScript::Change(float newHealth) {
    if (endHealth == newHealth) return;
    endHealth = newHealth;
    // With the old ease stopped, `health` has a single writer, and the new ease sets out from the
    // fill reached so far.
    StopSequence("Change_CR");
    StartSequence("Change_CR", lives::EaseFill(fillImage, &health, endHealth));
    StopSequence("Bounce_CR");
    StartSequence("Bounce_CR", lives::Bounce(bg, fillImage, &health, sort));
}

void HeartScript::OnDisable() {
    StopSequence("Change_CR");
    StopSequence("Bounce_CR");
    health = endHealth;
    ShowFill(health);
    // A stopped bounce does not reach its own ending, so scale and sorting order are put back
    // here.
    if (engine::RectTransform* rect = bg.Get())
        rect->transform()->SetLocalScale(engine::Vector3(1));
    if (engine::UiSortingGroup* group = sort.Get()) group->sortingOrder = 0;
}

void HeartScript::ShowFill(float amount) {
    if (engine::Image* image = fillImage.Get()) image->SetFillAmount(amount);
}

}  // namespace game
