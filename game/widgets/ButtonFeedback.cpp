#include "game/widgets/ButtonFeedback.h"

#include "engine/core/Debug.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DynamicButtonAnimator::Awake() {
    // The button takes the pointer itself; its press and release halves reach us from it.
    if (auto* button = GetComponent<engine::Button>()) {
        Listen(button->onPress, &DynamicButtonAnimator::OnPointerDown);
        Listen(button->onRelease, &DynamicButtonAnimator::OnPointerUp);
    }
}

void DynamicButtonAnimator::OnAlertShow() {
    Trigger(kAlertShow);
}

void DynamicButtonAnimator::OnPointerDown() {
    Trigger(kPressed);
}

void DynamicButtonAnimator::OnPointerUp() {
    Trigger(kReleased);
}

void DynamicButtonAnimator::Trigger(const char* name) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(name);
}

void ButtonScript::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        Listen(button->onPress, &ButtonScript::Pressed);
        Listen(button->onRelease, &ButtonScript::Released);
    }
}

void ButtonScript::Pressed() {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // The content rests wherever its layout put it; a second press before the release keeps that.
    if (!held_) restingPosition_ = rect->anchoredPosition();
    held_ = true;
    rect->SetAnchoredPosition(restingPosition_ + offset);
}

void ButtonScript::Released() {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect || !held_) return;
    held_ = false;
    rect->SetAnchoredPosition(restingPosition_);
}

}  // namespace game
