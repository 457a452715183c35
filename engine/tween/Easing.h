#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Robert Penner's easing curves.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve at normalised time t (0 gives 0, 1 gives 1; Back and Elastic overshoot between).
// Back uses an overshoot of 1.70158; Elastic an amplitude of 1 and a period of 0.3.
float Evaluate(Ease ease, float t);

// "OutQuint" -> Ease::OutQuint, for data files.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
