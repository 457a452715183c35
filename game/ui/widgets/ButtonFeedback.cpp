/*
 * Gives buttons press feedback in two independent ways: animator triggers, or a shift of the
 * content. Both components look for a Button on their own object in Awake and listen to its press
 * and release events. Without that button nothing is wired, though their methods can still be
 * called directly.
 */
#include "game/ui/widgets/ButtonFeedback.h"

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
    // The animator is looked up on each call, and a missing one makes the trigger a no-op.
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(name);
}

void ButtonScript::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        Listen(button->onPress, &ButtonScript::Pressed);
        Listen(button->onRelease, &ButtonScript::Released);
    }
}

void ButtonScript::Pressed() {
    if (engine::RectTransform* rect = rectTransform.Get())
        rect->transform()->SetLocalPosition({offset.x, offset.y, 0});
}

void ButtonScript::Released() {
    // Release goes to the local origin, not to a remembered position, so the content must rest at
    // zero.
    if (engine::RectTransform* rect = rectTransform.Get())
        rect->transform()->SetLocalPosition({0, 0, 0});
}

}  // namespace game
