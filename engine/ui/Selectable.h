#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// The tints an interactive element gives its graphic in each state.
struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// The base of buttons, sliders and text fields: can be switched off, shows press and disabled
// states as a tint of its target graphic, and counts as an interactable element (a press on it
// is taken by the UI, never passed to the game).
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
public:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool interactable_ = true;
    PerObject<bool> pressed_;  // the press belongs to the original: a copy is not held down
};

}  // namespace engine
