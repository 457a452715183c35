/*
 * Holds a number within a range and shows it as the width of a fill rectangle. Pointer presses and
 * drags become a fraction of the slider's own width, then a value for SetValue, which clamps,
 * redraws and raises onValueChanged if the value differs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float value) const {
    // std::clamp would let NaN through, so non-finite input becomes minValue first.
    if (!std::isfinite(value)) value = minValue;
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
    float clamped = Clamp(value);
    bool changed = clamped != value_;
    value_ = clamped;
    UpdateFill();
    if (changed) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    fill->SetAnchors({0, fill->anchorMin().y}, {normalizedValue(), fill->anchorMax().y});
    // With no extra width, the fill's width comes purely from its anchors; the vertical settings
    // are kept.
    fill->SetSizeDelta({0, fill->sizeDelta().y});
    fill->SetAnchoredPosition({0, fill->anchoredPosition().y});
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    Vector4 local = rt->transform()->worldToLocalMatrix() * Vector4(screenPoint, 0, 1);
    Rect r = rt->rect();
    if (r.width <= 0) return;
    float t = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    SetFromPointer(event.position);
}

}  // namespace engine
