/*
 * Runs the glint as a sequence that starts on enable and stops on disable, moving the element with
 * one tween per sweep.
 */
#include "game/widgets/SwipeGlow.h"

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SwipeGlow::OnEnable() {
    StartSequence("Swipe_CR", Swipe_CR());
}

void SwipeGlow::OnDisable() {
    StopSequence("Swipe_CR");
    // The tween is a separate object from the sequence, so it is ended separately.
    sweep_.Kill();
}

engine::Sequence SwipeGlow::Swipe_CR() {
    // The random pause comes before each sweep, so with WaitTime 1 the gap between two sweeps is
    // 1.5 to 2 seconds.
    for (int sweep = 0; Sweeps <= 0 || sweep < Sweeps; ++sweep) {
        co_await engine::WaitForSeconds(engine::Random::Range(kMinPause, kMaxPause));
        auto* rect = GetComponent<engine::RectTransform>();
        if (!rect) co_return;
        rect->SetAnchoredPosition(startPosition);
        sweep_ = engine::Tween::AnchoredPosition(rect, endPosition, Duration).SetEase(Ease);
        sweep_.SetTarget(rect);
        co_await engine::WaitForTween(sweep_);
        co_await engine::WaitForSeconds(WaitTime);
    }
}

}  // namespace game
