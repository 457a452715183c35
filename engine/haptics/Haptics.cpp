#include "engine/haptics/Haptics.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/haptics/SdlHapticsBackend.h"

namespace engine {

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingHapticsBackend>()) {}

std::unique_ptr<Haptics> Haptics::CreateForDevice() {
    if (auto sdl = SdlHapticsBackend::Open()) {
        Debug::Log("Haptics: " + sdl->name());
        return std::make_unique<Haptics>(std::move(sdl));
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
