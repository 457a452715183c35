/*
 * Computes the usable screen rectangle, where an override wins over the simulated notch, and fits
 * a RectTransform to it by turning its edges into anchor fractions.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect SafeArea::Get() {
    Rect full{0, 0, float(Screen::width()), float(Screen::height())};
    if (override_) return *override_;
    float top = std::clamp(notchTop_, 0.0f, full.height);
    // Limited to what the top inset left, so the height cannot go negative: on 1000 pixels, insets
    // of 700 and 500 become 700 and 300.
    float bottom = std::clamp(notchBottom_, 0.0f, full.height - top);
    return {0, bottom, full.width, full.height - top - bottom};
}

void SafeArea::SimulateNotch(float top, float bottom) {
    notchTop_ = std::max(top, 0.0f);
    notchBottom_ = std::max(bottom, 0.0f);
}

void SafeArea::Reset() {
    override_.reset();
    notchTop_ = notchBottom_ = 0;
}

void SafeAreaFitter::Apply() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect area = SafeArea::Get();
    Vector2 screen{float(Screen::width()), float(Screen::height())};
    Vector2 min = area.min() / screen, max = area.max() / screen;
    // The setters run only when something differs, as this is called every frame.
    if (rt->anchorMin() != min || rt->anchorMax() != max || rt->sizeDelta() != Vector2(0, 0) ||
        rt->anchoredPosition() != Vector2(0, 0)) {
        rt->SetAnchors(min, max);
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }
}

}  // namespace engine
