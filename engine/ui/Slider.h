#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between `minValue` and `maxValue`, shown by stretching `fillRect` across the slider
// (its anchors run from 0 to the value's fraction, left to right). Pressing or dragging on it
// sets the value when it is interactable.
class Slider : public ComponentOf<Slider, Selectable>, public DragHandler {
public:
    Slider() = default;

    Ref<RectTransform> fillRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    PerObject<Event<float>> onValueChanged;  // a copy starts without listeners

    float value() const { return value_; }
    void SetValue(float value);
    // Without raising onValueChanged (a display refresh).
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEnable() override { UpdateFill(); }

private:
    float Clamp(float value) const;
    void SetFromPointer(Vector2 screenPoint);
    void UpdateFill();
    float value_ = 0;
};

}  // namespace engine
