/*
 * Runs the sound side of each frame. BeginFrame moves the backend on by game time and prepares a
 * waiting clip; LateUpdate blends the mixer first and then pushes settings, so a volume change
 * reaches the voices in the same frame. Sources join the list when a voice is created for them,
 * and entries whose source is gone are dropped.
 */
#include "engine/audio/AudioService.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SimulatedAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AudioService::AudioService(std::unique_ptr<AudioBackend> backend, AudioMixer mixer)
    : backend_(std::move(backend)), mixer_(std::move(mixer)) {
    // Given null, simulated voices step in, so the other methods can use backend_ without a check.
    if (!backend_) backend_ = std::make_shared<SimulatedAudioBackend>();
}

AudioService::~AudioService() = default;

std::unique_ptr<AudioService> AudioService::CreateForDevice(AudioMixer mixer) {
    std::string error;
    if (auto device = OpenDeviceAudioBackend(&error))
        return std::make_unique<AudioService>(std::move(device), std::move(mixer));
    // Static, so the warning comes once per run however many services are created.
    static bool told = false;
    if (!told) Debug::LogWarning("No sound device could be opened (" + error + "): running silent");
    told = true;
    return CreateHeadless(std::move(mixer));
}

std::unique_ptr<AudioService> AudioService::CreateHeadless(AudioMixer mixer) {
    return std::make_unique<AudioService>(std::make_unique<SimulatedAudioBackend>(),
                                          std::move(mixer));
}

void AudioService::Pause(bool paused) {
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioService::StopAll() {
    for (auto& ref : sources_)
        if (AudioSource* s = ref.Get()) s->Stop();
}

AudioBackend::VoiceId AudioService::CreateVoice(AudioSource* source) {
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    sources_.emplace_back(source);
    return backend_->CreateVoice();
}

VoiceSettings AudioService::SettingsFor(const AudioSource& source) const {
    // Volume 0.5 in a group with gain 0.8 gives 0.4. Mute only zeroes the gain; pitch and loop
    // still go through.
    float gain = source.mute ? 0.0f : source.volume * mixer_.EffectiveGain(source.outputGroup);
    return VoiceSettings{gain, source.pitch, source.loop};
}

void AudioService::PrepareAhead(const AudioClipPtr& clip) {
    if (clip && !clip->empty()) toPrepare_.push_back(clip);
}

void AudioService::BeginFrame() {
    if (!paused_) backend_->Advance(Time::deltaTime());
    // With an expired clip, then A and B waiting, this frame drops the first and prepares A; B
    // waits for the next frame. This goes on while paused.
    while (!toPrepare_.empty()) {
        AudioClipPtr clip = toPrepare_.front().lock();
        toPrepare_.erase(toPrepare_.begin());
        if (!clip) continue;  // gone before its turn
        backend_->Prepare(clip);
        break;
    }
}

void AudioService::LateUpdate() {
    mixer_.Update(Time::unscaledDeltaTime());
    SyncSources();
}

void AudioService::SyncSources() {
    bool anyDead = false;
    for (auto& ref : sources_) {
        AudioSource* s = ref.Get();
        if (!s) {
            anyDead = true;
            continue;
        }
        if (s->hasVoice()) s->ApplySettings(SettingsFor(*s));
    }
    // Erased after the loop, since erasing inside it would invalidate the iteration.
    if (anyDead) std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
}

}  // namespace engine
