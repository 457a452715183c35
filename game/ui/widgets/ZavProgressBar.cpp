/*
 * Shows a value against its maximum as a slider fill and a "current / max" text. Init stores the
 * limits and draws at once; Setup either jumps to a new value or tweens currentValue towards it,
 * and both routes redraw through SetFillAndText.
 */
#include "game/ui/widgets/ZavProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void ZavProgressBar::Init(float current, float max, float min) {
    maxValue = max;
    minValue = min;
    Setup(current, false);
}

void ZavProgressBar::Setup(float newValue, bool animate) {
    if (!animate) {
        // A tween still running would write its own value over the one set here.
        animation.Kill();
        currentValue = newValue;
        SetFillAndText();
        return;
    }
    engine::Ref<ZavProgressBar> self(this);
    animation = engine::Tween::Float(currentValue, newValue, animationDuration,
                                     [self](float value) {
                                         // The callback can outlive the bar, so it holds a Ref and
                                         // skips the step when that gives null.
                                         if (ZavProgressBar* bar = self.Get()) {
                                             bar->currentValue = value;
                                             bar->SetFillAndText();
                                         }
                                     })
                    .SetEase(ease)
                    .SetTarget(this);
}

void ZavProgressBar::SetFillAndText() {
    if (engine::Slider* slider = fill.Get()) {
        // A maximum of zero or less shows a full bar and avoids the division.
        float fraction = 1;
        if (maxValue > 0) {
            const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
            fraction = std::clamp(currentValue / maxValue, low, high);
        }
        slider->SetValueWithoutNotify(fraction);
    }
    if (engine::Text* text = label.Get())
        text->SetText(FormatNumber(currentValue, numberFormat) + " / " +
                      FormatNumber(maxValue, numberFormat));
}

std::string ZavProgressBar::FormatNumber(float value, const std::string& format) {
    int decimals = 0;
    // Only zeros after the dot count: "0.00" gives two decimals, "0" gives none.
    if (auto dot = format.find('.'); dot != std::string::npos)
        decimals = int(std::count(format.begin() + long(dot) + 1, format.end(), '0'));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(value));
    std::string text = buffer;
    if (text == "-0") text = "0";
    return text;
}

}  // namespace game
