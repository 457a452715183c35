#pragma once
#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace engine {
class Image;
class RectTransform;
class UiSortingGroup;
}  // namespace engine

namespace game::lives {

// The shared beats of the hearts and the floating bar.
inline constexpr float kFillDelay = 0.25f;     // a fill starts after the bounce has begun
inline constexpr float kFillSeconds = 0.5f;    // and eases to its new value over this
inline constexpr float kBounceSeconds = 0.5f;  // the bounce from kBounceFromScale back to 1
inline constexpr float kBounceFromScale = 1.5f;
inline constexpr int kBounceSortingOrder = 10;  // a bouncing heart draws over its neighbours

// One frame further along an animation of `seconds`, as a fraction from 0 to 1.
inline float Advance(float t, float seconds) {
    return std::min(1.0f, t + engine::Time::deltaTime() / seconds);
}

// The fill of a heart or bar, after kFillDelay, easing `*health` from its value then to `end`
// and showing it in `fill`; `*changing` (when given) is set for as long as it runs. The
// pointers are fields of the sequence's owner, which stops the sequence before it goes.
engine::Sequence EaseFill(engine::Ref<engine::Image> fill, float* health, float end,
                          bool* changing = nullptr);
// The bounce of a changed heart or bar: `bg` from kBounceFromScale back to 1 while `fill`
// keeps showing `*health`; with a sorting group, it draws over its neighbours meanwhile.
engine::Sequence Bounce(engine::Ref<engine::RectTransform> bg, engine::Ref<engine::Image> fill,
                        const float* health, engine::Ref<engine::UiSortingGroup> sort = {});

}  // namespace game::lives
