/*
 * Resets the static clock state to its starting values and supplies frame lengths from a steady or
 * a manually set clock.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time_ = unscaledTime_ = fixedTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
    targetFrameRate_ = -1;
}

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

double RealClock::NextFrameSeconds() {
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

double ManualClock::NextFrameSeconds() {
    // Negative means no one-off is pending, so a one-off frame of zero seconds is still honoured.
    if (oneOff_ >= 0) {
        double seconds = oneOff_;
        oneOff_ = -1;
        return seconds;
    }
    return frameSeconds_;
}

}  // namespace engine
