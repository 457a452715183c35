/*
 * Finds one device that can rumble and plays pulses on it. Opening tries plain haptic devices
 * first and game controllers only if none of those works, so one of the two handles is set in a
 * backend that Open returns. Play and name choose their path by which handle that is.
 */
#include "engine/haptics/SdlHapticsBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<SdlHapticsBackend> SdlHapticsBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::Log(std::string("Haptics: no haptic subsystem (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlHapticsBackend> backend(new SdlHapticsBackend());
    for (int i = 0; i < SDL_NumHaptics() && !backend->haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // Rumble must be initialised before SDL_HapticRumblePlay works. A device that fails either
        // test is closed here, since no one else holds its handle.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            backend->haptic_ = haptic;
        else
            SDL_HapticClose(haptic);
    }
    for (int i = 0; i < SDL_NumJoysticks() && !backend->haptic_ && !backend->controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
            backend->controller_ = controller;
        else
            SDL_GameControllerClose(controller);
    }
    if (!backend->haptic_ && !backend->controller_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    return backend;
}

SdlHapticsBackend::~SdlHapticsBackend() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

std::string SdlHapticsBackend::name() const {
    return haptic_ ? "SDL haptic" : "SDL controller rumble";
}

bool SdlHapticsBackend::Play(const HapticPulse& pulse) {
    const float strength = std::clamp(pulse.strength, 0.0f, 1.0f);
    // A negative length becomes 0 before the unsigned conversion; 0.05 seconds gives 50 ms.
    const auto ms = Uint32(std::max(0.0f, pulse.seconds) * 1000.0f);
    if (haptic_) return SDL_HapticRumblePlay(haptic_, strength, ms) == 0;
    // SDL takes controller strength as 16 bits: 0.5 becomes 32767, sent to both the low and high
    // frequency motors.
    const auto motor = Uint16(strength * 0xFFFF);
    return SDL_GameControllerRumble(controller_, motor, motor, ms) == 0;
}

}  // namespace engine
