#pragma once
#include <memory>

#include "engine/haptics/Haptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace engine {

// A rumble through SDL: the first haptic device with simple rumble, or the first game
// controller that can rumble.
class SdlHapticsBackend : public HapticsBackend {
public:
    // Null when SDL finds no device that can rumble.
    static std::unique_ptr<SdlHapticsBackend> Open();
    ~SdlHapticsBackend() override;

    std::string name() const override;
    bool Play(const HapticPulse& pulse) override;

private:
    SdlHapticsBackend() = default;
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
