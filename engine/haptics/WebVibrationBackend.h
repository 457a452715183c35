#pragma once
#include <memory>

#include "engine/haptics/Haptics.h"

namespace engine {

// The browser's vibration call (phones that offer it; desktop browsers ignore it).
class WebVibrationBackend : public HapticsBackend {
public:
    // Null when the page cannot vibrate.
    static std::unique_ptr<WebVibrationBackend> Open();

    std::string name() const override { return "browser vibration"; }
    bool Play(const HapticPulse& pulse) override;

private:
    double buzzingUntilMs_ = 0;  // the page clock's time the last pulse sent ends
};

}  // namespace engine
