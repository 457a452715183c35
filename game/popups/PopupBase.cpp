/*
 * Takes a popup from its place on the canvas through fading in, fading out and its end. Show
 * starts a coroutine for the backdrop, the canvas group or both, and Hide starts just one of them,
 * the backdrop's if it is set. That one is told to finish, so it calls FinishHide, which runs
 * OnHide and destroys the object. The hiding_ flag, set by the first Hide, keeps this from
 * starting twice.
 */
#include "game/popups/PopupBase.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/geometry/ZavLerp.h"
#include "game/popups/PopupCanvas.h"

namespace game {

void PopupBase::Awake() {
    PopupCanvas* canvas = PopupCanvas::Instance.Get();
    engine::RectTransform* parent = canvas ? canvas->Canvas.Get() : nullptr;
    if (!parent) {
        engine::Debug::LogError("There's no PopupCanvas in the scene: " + DisplayText() +
                                " removes itself");
        engine::Destroy(gameObject());
        return;
    }
    // ShowPopup already makes its copy under this parent, so the move serves a popup that starts
    // elsewhere.
    if (transform()->parent() != parent->transform())
        transform()->SetParent(parent->transform(), false);
}

void PopupBase::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Remap(container);
    remap.Remap(layout);
    remap.Remap(fade);
    remap.Remap(canvasGroup);
}

void PopupBase::Show() {
    if (engine::GameObject* content = container.Get()) content->SetActive(true);
    if (engine::LayoutGroup* group = layout.Get()) group->SetEnabled(true);
    if (fade) StartSequence("Backdrop_CR", Backdrop_CR(1, false));
    if (canvasGroup) StartSequence("Group_CR", Group_CR(1, false));
    // Set before the fade-in has run, so TopPopup finds the popup while it is still appearing.
    active = true;
}

void PopupBase::Hide() {
    if (hiding_) return;
    hiding_ = true;
    if (engine::LayoutGroup* group = layout.Get()) group->SetEnabled(false);
    active = false;
    if (fade) {
        // A fade-in may still be running, and both would write the same alpha.
        StopSequence("Backdrop_CR");
        StartSequence("Backdrop_CR", Backdrop_CR(0, true));
    } else if (canvasGroup) {
        StopSequence("Group_CR");
        StartSequence("Group_CR", Group_CR(0, true));
    } else {
        // With nothing to fade, OnHide runs before Hide returns.
        FinishHide();
    }
}

void PopupBase::FinishHide() {
    // Taken out first: the callback may show another popup, and this one is going.
    std::function<void()> onHide = std::move(OnHide.held());
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    OnHide = nullptr;
    if (onHide) onHide();
    engine::Destroy(gameObject());
    if (engine::GameObject* content = container.Get()) content->SetActive(false);
}

engine::Sequence PopupBase::Backdrop_CR(float target, bool finish) {
    float elapsed = 0;
    const float d = duration;
    auto setAlpha = [this](float alpha) {
        if (engine::Image* image = fade.Get()) {
            engine::Color colour = image->color;
            colour.a = alpha;
            image->color = colour;
        }
    };
    setAlpha(0);
    while (elapsed < d) {
        setAlpha(ZavLerp::EaseOutQuint(0, target, elapsed, d));
        co_await engine::EndOfFrame();
        // Capped at d: from 0.49 s, a 0.02 s frame gives 0.5 rather than 0.51, and the loop ends.
        elapsed = std::min(d, elapsed + engine::Time::deltaTime());
    }
    setAlpha(target);
    active = true;
    if (finish) FinishHide();
}

engine::Sequence PopupBase::Group_CR(float target, bool finish) {
    float elapsed = 0;
    const float d = duration;
    const float start = target >= 1 ? 0 : 1;
    while (elapsed < d) {
        // Progress from 0 to 1, hence the length of 1 given to the easing: 0.125 s into 0.5 s is
        // 0.25.
        const float u = d > 0 ? elapsed / d : 1;
        if (engine::CanvasGroup* group = canvasGroup.Get())
            group->alpha = target != 0 ? ZavLerp::LinearTween(start, target, u, 1)
                                       : ZavLerp::EaseOutCubic(start, target, u, 1);
        co_await engine::EndOfFrame();
        elapsed = std::min(d, elapsed + engine::Time::deltaTime());
    }
    if (finish) FinishHide();
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = target;
    active = true;
}

}  // namespace game
