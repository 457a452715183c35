#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// How a voice sounds right now: gain after the mixer, pitch (playback rate), looping.
struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    bool loop = false;

    bool operator==(const VoiceSettings&) const = default;
    // Within what a sound server takes: gain 0..1, pitch 0.01..10.
    VoiceSettings Clamped() const {
        return {std::clamp(gain, 0.0f, 1.0f), std::clamp(pitch, 0.01f, 10.0f), loop};
    }
};

// The sound server behind AudioSource: voices that play one clip at a time.
// Voice 0 means "no voice".
class AudioBackend {
public:
    using VoiceId = std::uint32_t;
    virtual ~AudioBackend() = default;

    virtual std::string Name() const = 0;
    // True when something reaches the speakers (or the loopback render).
    virtual bool audible() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts `clip` from its beginning on the voice.
    virtual void Play(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // A paused voice still counts as playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Playback position in seconds of the clip.
    virtual double Position(VoiceId voice) const = 0;

    virtual void SetPaused(bool paused) = 0;
    // Makes the clip ready to start at once (a sound server uploads its samples now rather than
    // in the frame of its first play).
    virtual void Prepare(const AudioClipPtr& /*clip*/) {}
    // Game time passed; the simulated backend plays its voices by it.
    virtual void Advance(double /*seconds*/) {}
};

// The platform's sound device, chosen by the build: OpenAL Soft on the desktop, the page's Web
// Audio in the browser. Null (and `error` set) when none opens.
std::unique_ptr<AudioBackend> OpenDeviceAudioBackend(std::string* error = nullptr);
// A device that mixes into memory at `sampleRate`, for tests (OpenAL's loopback); null where
// there is none, as in the browser.
std::unique_ptr<AudioBackend> OpenLoopbackAudioBackend(int sampleRate);

}  // namespace engine
