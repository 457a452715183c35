#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays voices through the page's Web Audio (the browser build): each voice is a gain node on the
// context's output, and each play a one-shot buffer source on it. Whether a voice still plays is
// kept on this side (the source's `ended` event sets a flag in the wasm heap), so the per-frame
// questions cost no call into the browser.
class WebAudioBackend : public AudioBackend {
public:
    // Null (and `error` set) when the page has no AudioContext (under Node, or a browser without
    // Web Audio).
    static std::unique_ptr<WebAudioBackend> Open(std::string* error = nullptr);
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    std::string Name() const override { return "Web Audio"; }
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

    // The backend the game plays through, for the browser test's questions; null when none.
    static const WebAudioBackend* Live();
    // Voices playing now; `oneShotsOnly` leaves the looping ones out.
    int PlayingVoices(bool oneShotsOnly) const;

private:
    WebAudioBackend() = default;
    int BufferFor(const AudioClipPtr& clip);
    void ForgetDeadBuffers();

    struct Voice {
        AudioClipPtr clip;      // the clip playing, kept alive while its buffer is in use
        VoiceSettings applied;  // what the nodes were last given, so a frame sends only changes
        float level = 1;        // the clip's channel level (a mono clip is panned to the centre)
        bool playing = false;
        std::uint8_t ended = 0;  // set to 1 by the source's `ended` event, in the page
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        int id = 0;
    };
    // Voices stay where they are: the page writes their `ended` flag by address.
    std::unordered_map<VoiceId, std::unique_ptr<Voice>> voices_;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    VoiceId next_ = 1;
    int nextBuffer_ = 1;
    bool paused_ = false;
};

}  // namespace engine
