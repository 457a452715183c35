#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// A bar with an optional "current / max" label that can glide to a new value.
class ZavProgressBar : public engine::ComponentOf<ZavProgressBar> {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Slider> fill;
    float animationDuration = 0.3f;
    engine::Ease ease = engine::Ease::OutCubic;
    std::string numberFormat = "0";
    float maxValue = 0;
    float minValue = 0;
    float currentValue = 0;
    engine::PerObject<engine::Tween> animation;  // a copy starts still

    float CurrentValue() const { return currentValue; }
    void SetCurrentValue(float value) { Setup(value, true); }

    void Init(float current, float max, float min);
    void Setup(float newValue, bool animate);
    void SetFillAndText();
    // What the slider shows: (value - min) / (max - min), kept within 0 to 1.
    float Fill() const;

    // `value` written with `format`: "0" gives whole numbers, "0.0" one decimal, and so on.
    static std::string FormatNumber(float value, const std::string& format);
};

}  // namespace game
