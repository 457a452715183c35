/*
 * Turns pointer callbacks into button events, raising press and click only while the button is
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) onPress.Raise();
}

void Button::OnPointerUp(PointerEventData& event) {
    // Read before the base handler runs, since that call may change it.
    bool wasPressed = isPressed();
    Selectable::OnPointerUp(event);
    if (wasPressed) onRelease.Raise();
}

void Button::OnPointerClick(PointerEventData& /*event*/) {
    Click();
}

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
