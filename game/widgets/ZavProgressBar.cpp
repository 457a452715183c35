/*
 * Shows a value within a range on a slider and in a text, at once or by a glide. Init and
 * SetCurrentValue both go through Setup, which either writes the value directly or starts a tween
 * whose steps write it. Each write is followed by SetFillAndText, which redraws from the stored
 * fields.
 */
#include "game/widgets/ZavProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void ZavProgressBar::Init(float current, float max, float min) {
    // The limits must be in place before Setup, which draws with them straight away.
    maxValue = max;
    minValue = min;
    Setup(current, false);
}

void ZavProgressBar::Setup(float newValue, bool animate) {
    if (!animate) {
        // A glide still running would overwrite the new value at its next step.
        animation.Kill();
        currentValue = newValue;
        SetFillAndText();
        return;
    }
    // The tween holds a Ref and looks the bar up at each step, so a step that finds no bar does
    // nothing.
    engine::Ref<ZavProgressBar> self(this);
    animation = engine::Tween::Float(currentValue, newValue, animationDuration,
                                     [self](float value) {
                                         if (ZavProgressBar* bar = self.Get()) {
                                             bar->currentValue = value;
                                             bar->SetFillAndText();
                                         }
                                     })
                    .SetEase(ease)
                    .SetTarget(this);
}

void ZavProgressBar::SetFillAndText() {
    if (engine::Slider* slider = fill.Get()) slider->SetValueWithoutNotify(Fill());
    if (engine::Text* text = label.Get())
        text->SetText(FormatNumber(currentValue, numberFormat) + " / " +
                      FormatNumber(maxValue, numberFormat));
}

float ZavProgressBar::Fill() const {
    // The share of the range from minValue to maxValue, on a 0 to 1 slider; an empty range
    // (a goal of nothing) shows full.
    if (maxValue <= minValue) return 1;
    return std::clamp((currentValue - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

std::string ZavProgressBar::FormatNumber(float value, const std::string& format) {
    int decimals = 0;
    // Only zeros after the dot count: "0.00" gives two decimals, and 3.14159 is written 3.14.
    if (auto dot = format.find('.'); dot != std::string::npos)
        decimals = int(std::count(format.begin() + long(dot) + 1, format.end(), '0'));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(value));
    std::string text = buffer;
    // A small negative such as -0.3 rounds to "-0" with no decimals.
    if (text == "-0") text = "0";
    return text;
}

}  // namespace game
