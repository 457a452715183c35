/*
 * Sends pulses to the one backend it owns, with a recording backend standing in when no device
 * opens, so callers need no check for a missing motor.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#ifdef __EMSCRIPTEN__
#include "engine/haptics/WebVibrationBackend.h"
#else
#include "engine/haptics/SdlHapticsBackend.h"
#endif

namespace engine {

// A null argument is replaced here because Play and backend() dereference backend_ without a
// check.
Haptics::Haptics(std::unique_ptr<HapticsBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingHapticsBackend>()) {}

std::unique_ptr<Haptics> Haptics::CreateForDevice() {
#ifdef __EMSCRIPTEN__
    auto device = WebVibrationBackend::Open();
#else
    auto device = SdlHapticsBackend::Open();
#endif
    if (device) {
        // The name must be read before the next line moves the device away.
        Debug::Log("Haptics: " + device->name());
        return std::make_unique<Haptics>(std::move(device));
    }
    return CreateRecording();
}

std::unique_ptr<Haptics> Haptics::CreateRecording() {
    return std::make_unique<Haptics>(std::make_unique<RecordingHapticsBackend>());
}

void Haptics::Play(const HapticPulse& pulse) {
    ++pulsesPlayed_;
    if (!backend_->Play(pulse)) Debug::LogWarning("Haptics: the device did not play a pulse");
}

RecordingHapticsBackend* Haptics::recording() {
    return dynamic_cast<RecordingHapticsBackend*>(backend_.get());
}

}  // namespace engine
