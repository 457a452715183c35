#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace game {

// A shine that sweeps across its element again and again (a call to action's glint): after a
// short random pause it glides from startPosition to endPosition, rests WaitTime, and again:
// Sweeps times each time it is enabled (0: for as long as it is enabled), so a still screen
// comes to rest and draws nothing.
class SwipeGlow : public engine::ComponentOf<SwipeGlow> {
public:
    engine::Vector2 startPosition{0, 0};
    engine::Vector2 endPosition{0, 0};
    float Duration = 0.5f;
    float WaitTime = 1;
    int Sweeps = 4;
    engine::Ease Ease = engine::Ease::InOutQuad;

    static constexpr float kMinPause = 0.5f, kMaxPause = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Swipe_CR();
    engine::PerObject<engine::Tween> sweep_;  // a copy starts still
};

}  // namespace game
