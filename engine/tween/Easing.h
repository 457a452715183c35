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

// Penner's elastic curves with their shape values, in his own form: elapsed t, start b, change c,
// duration d; amplitude a (0, or below |c|: exactly c, no overshoot of it) and period p in time
// units (0: 0.3 d, 0.45 d for InOutElastic). Evaluate uses a = 0, p = 0.
float ElasticEase(Ease ease, float t, float b, float c, float d, float amplitude, float period);
// The Back curves at normalised time t with overshoot s (Evaluate uses 1.70158; the in-out form
// scales it by 1.525).
float BackEase(Ease ease, float t, float overshoot);

// "OutQuint" -> Ease::OutQuint, for data files.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
