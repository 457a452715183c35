/*
 * Connects a source to a backend voice and drives it. The voice is requested at the first Play,
 * survives Stop, and is given back on destruction. The link to the backend is weak, so a source
 * that outlives it reports not playing and position 0.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::VoiceLink::Release() {
    if (auto b = backend.lock(); b && id != 0) b->DestroyVoice(id);
    // Clearing both fields makes a second call harmless, as when OnDestroy is followed by the
    // destructor.
    backend.reset();
    id = 0;
}

AudioBackend* AudioSource::VoiceLink::Get() const {
    return id != 0 ? backend.lock().get() : nullptr;
}

AudioBackend* AudioSource::EnsureVoice() {
    // Null when the old backend is gone, so such a source asks the current service for a new
    // voice.
    if (AudioBackend* b = voice_.Get()) return b;
    AudioService* service = Engine::Find<AudioService>();
    if (!service) {
        static bool warned = false;
        if (!warned) Debug::LogWarning("No audio service is running: sounds stay silent");
        warned = true;
        return nullptr;
    }
    voice_.id = service->CreateVoice(this);
    voice_.backend = service->backendHandle();
    // A backend that has no voice left gives id 0, which makes this null; the next Play tries
    // again.
    return voice_.Get();
}

void AudioSource::Play() {
    AudioBackend* backend = EnsureVoice();
    if (!backend) return;
    AudioService* service = Engine::Find<AudioService>();
    VoiceSettings settings =
        service ? service->SettingsFor(*this) : VoiceSettings{volume, pitch, loop};
    backend->Play(voice_.id, clip, settings);
}

void AudioSource::Stop() {
    if (AudioBackend* backend = voice_.Get()) backend->Stop(voice_.id);
}

bool AudioSource::isPlaying() const {
    AudioBackend* backend = voice_.Get();
    return backend && backend->IsPlaying(voice_.id);
}

double AudioSource::time() const {
    AudioBackend* backend = voice_.Get();
    return backend ? backend->Position(voice_.id) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::ApplySettings(const VoiceSettings& settings) {
    if (AudioBackend* backend = voice_.Get()) backend->Apply(voice_.id, settings);
}

}  // namespace engine
