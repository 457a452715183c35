#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class DragController : public engine::ComponentOf<DragController>,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::DragHandler {
public:
    engine::Vector2 pointerDownPos{0, 0};  // canvas units
    // The drag strength in x, -1 to 1: the sideways distance from the press over half the
    // canvas width; y is always 0.
    engine::Vector2 input{0, 0};
    engine::Vector2 previousInput{0, 0};  // the last non-zero input a physics step saw

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void FixedUpdate() override;

private:
    // A screen point in canvas units, and half the canvas width in the same units.
    engine::Vector2 ToCanvas(engine::Vector2 screenPoint) const;
    float HalfWidth() const;
};

}  // namespace game
