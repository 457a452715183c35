/*
 * Animates a fill and a bounce as coroutines that advance once a frame. Both look their objects up
 * through the Refs on each pass, so one that has gone is skipped. They meet in `*health`: the ease
 * writes it and the bounce reads it.
 */
#include "game/lives/LivesMotion.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSortingGroup.h"
#include "game/geometry/ZavLerp.h"

namespace game::lives {

engine::Sequence EaseFill(engine::Ref<engine::Image> fill, float* health, float end,
                          bool* changing) {
    if (changing) *changing = true;
    co_await engine::WaitForSeconds(kFillDelay);
    // Read after the wait, so the ease starts from the value held now, not the one at the call.
    const float start = *health;
    float t = 0;
    while (t < 1) {
        // Frames of 0.125 s give t = 0.25, 0.5, 0.75 and 1, so four steps.
        t = Advance(t, kFillSeconds);
        *health = ZavLerp::EaseOutCubic(start, end, t, 1);
        if (engine::Image* image = fill.Get()) image->SetFillAmount(*health);
        co_await engine::EndOfFrame();
    }
    *health = end;
    if (engine::Image* image = fill.Get()) image->SetFillAmount(end);
    if (changing) *changing = false;
}

engine::Sequence Bounce(engine::Ref<engine::RectTransform> bg, engine::Ref<engine::Image> fill,
                        const float* health, engine::Ref<engine::UiSortingGroup> sort) {
    if (engine::UiSortingGroup* group = sort.Get()) group->sortingOrder = kBounceSortingOrder;
    float t = 0;
    while (t < 1) {
        t = Advance(t, kBounceSeconds);
        if (engine::RectTransform* rect = bg.Get())
            rect->transform()->SetLocalScale(
                engine::Vector3(ZavLerp::EaseOutBounce(kBounceFromScale, 1, t, 1)));
        // The ease joins about 0.25 s into the bounce; from then on both show the same `*health`.
        if (engine::Image* image = fill.Get()) image->SetFillAmount(*health);
        co_await engine::EndOfFrame();
    }
    if (engine::UiSortingGroup* group = sort.Get()) group->sortingOrder = 0;
}

}  // namespace game::lives
