/*
 * Tracks whether an element is pressed and, each frame, tints its target graphic to match its
 * state.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
    pressed_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(colors.normal);
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled is tested first, so an element switched off during a press shows as disabled, not
    // pressed.
    g->SetTint(!IsInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal);
}

}  // namespace engine
