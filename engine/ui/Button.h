#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A press-and-release control. `onClick` fires when a press that started on the button is
// released on it; `onPress` and `onRelease` report the two halves (for press animations).
class Button : public ComponentOf<Button, Selectable>, public PointerClickHandler {
public:
    // A copy starts without listeners: they were bound to the original's owners.
    PerObject<Event<>> onClick;
    PerObject<Event<>> onPress;
    PerObject<Event<>> onRelease;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    // Clicks it from code, as a tap would (nothing when not interactable).
    void Click();
};

}  // namespace engine
