#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time through the audio service, routed to a mixer group. Volume, pitch
// and loop may change while it plays; the service applies them every frame.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioClipPtr clip;
    bool loop = false;
    float pitch = 1;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;
    std::string outputGroup = AudioMixer::kMaster;

    // Starts the clip from its beginning (restarts it when playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { voice_.Release(); }

    // For the audio service: the voice's settings changed.
    void ApplySettings(const VoiceSettings& settings);
    bool hasVoice() const { return voice_.id != 0 && !voice_.backend.expired(); }
    AudioBackend::VoiceId voiceId() const { return voice_.id; }

private:
    struct VoiceLink {
        std::weak_ptr<AudioBackend> backend;
        AudioBackend::VoiceId id = 0;
        VoiceLink() = default;
        VoiceLink(const VoiceLink&) = delete;
        VoiceLink& operator=(const VoiceLink&) = delete;
        ~VoiceLink() { Release(); }
        void Release();
        AudioBackend* Get() const;
    };
    AudioBackend* EnsureVoice();
    // The voice belongs to this source only: a copy (Instantiate) starts without one.
    PerObject<VoiceLink> voice_;
};

}  // namespace engine
