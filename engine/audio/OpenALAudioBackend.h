#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays voices through OpenAL Soft, on the sound card or, for tests, on the loopback device,
// which mixes into memory when asked (deterministic: the same calls render the same samples).
class OpenALAudioBackend : public AudioBackend {
public:
    // The default output device; null (and `error` set) when none opens.
    static std::unique_ptr<OpenALAudioBackend> OpenDevice(std::string* error = nullptr);
    // A loopback device rendering stereo float samples at `sampleRate`.
    static std::unique_ptr<OpenALAudioBackend> OpenLoopback(int sampleRate = 44100,
                                                            std::string* error = nullptr);
    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    std::string Name() const override { return loopback_ ? "OpenAL loopback" : "OpenAL"; }
    bool audible() const override { return true; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void Prepare(const AudioClipPtr& clip) override;

    // Loopback only: mixes the next `frames` sample frames, interleaved left/right.
    std::vector<float> Render(int frames);
    int sampleRate() const { return sampleRate_; }

private:
    OpenALAudioBackend(void* device, void* context, bool loopback, int sampleRate);
    void MakeCurrent() const;
    unsigned BufferFor(const AudioClipPtr& clip);
    void ForgetDeadBuffers();

    struct Voice {
        unsigned source = 0;
        AudioClipPtr clip;      // keeps the buffer's clip alive while attached
        VoiceSettings applied;  // what the source was last given, so a frame resends only changes
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    void* device_;   // ALCdevice
    void* context_;  // ALCcontext
    bool loopback_;
    int sampleRate_;
    bool paused_ = false;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    std::vector<unsigned> pausedSources_;
    VoiceId next_ = 1;
};

}  // namespace engine
