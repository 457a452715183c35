#pragma once
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Headless sound server: nothing is heard; a voice plays for clip length / pitch seconds of
// game time (a looping voice until it is stopped). Also the fallback when no device opens.
class SimulatedAudioBackend : public AudioBackend {
public:
    std::string Name() const override { return "simulated"; }
    bool audible() const override { return false; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(double seconds) override;

    std::size_t voiceCount() const { return voices_.size(); }
    // What the voice was last told (null for an unknown voice).
    const VoiceSettings* Settings(VoiceId voice) const {
        auto it = voices_.find(voice);
        return it != voices_.end() ? &it->second.settings : nullptr;
    }

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceSettings settings;
        double position = 0;  // seconds into the clip
        bool playing = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace engine
