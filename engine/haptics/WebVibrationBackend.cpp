#include "engine/haptics/WebVibrationBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine {
std::unique_ptr<WebVibrationBackend> WebVibrationBackend::Open() {
    const bool canVibrate =
        EM_ASM_INT({ return (typeof navigator == 'object' && navigator.vibrate) ? 1 : 0; });
    if (!canVibrate) return nullptr;
    return std::make_unique<WebVibrationBackend>();
}

bool WebVibrationBackend::Play(const HapticPulse& pulse) {
    // The browser has no strength: a weak pulse is a shorter one.
    const float strength = std::clamp(pulse.strength, 0.0f, 1.0f);
    const int milliseconds = static_cast<int>(std::lround(pulse.seconds * 1000.0f * strength));
    if (milliseconds <= 0) return true;
    // A new call replaces the buzz under way: a pulse that would end inside it adds nothing.
    const double now = emscripten_get_now();
    if (now + milliseconds <= buzzingUntilMs_) return true;
    buzzingUntilMs_ = now + milliseconds;
    return emscripten_vibrate(milliseconds) == EMSCRIPTEN_RESULT_SUCCESS;
}

}  // namespace engine
