/*
 * Keeps a table of voices whose positions move only when Advance is called, so playback follows
 * the caller's clock. Play arms a voice, Apply changes its settings mid-clip, and Stop or the end
 * of a non-looping clip clears it. An unknown id is ignored, or reads as a stopped voice at
 * position 0.
 */
#include "engine/audio/SimulatedAudioBackend.h"

#include <cmath>

namespace engine {

AudioBackend::VoiceId SimulatedAudioBackend::CreateVoice() {
    VoiceId id = next_++;
    voices_[id] = Voice{};
    return id;
}

void SimulatedAudioBackend::DestroyVoice(VoiceId voice) {
    voices_.erase(voice);
}

void SimulatedAudioBackend::Play(VoiceId voice, const AudioClipPtr& clip,
                                 const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.clip = clip;
    it->second.settings = settings;
    it->second.position = 0;
    // A null or empty clip never counts as playing, so Advance can use the clip of a playing voice
    // without a null check.
    it->second.playing = clip && !clip->empty();
}

void SimulatedAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.settings = settings;
}

void SimulatedAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.playing = false;
    it->second.position = 0;
    it->second.clip.reset();
}

bool SimulatedAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

double SimulatedAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second.position : 0.0;
}

void SimulatedAudioBackend::Advance(double seconds) {
    if (paused_ || seconds <= 0) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing) continue;
        double length = v.clip->length();
        v.position += seconds * v.settings.pitch;
        if (v.position < length) continue;
        if (v.settings.loop) {
            // Carries the overshoot into the next round: a 2 s loop at 1.9 s, advanced 0.1 s at
            // pitch 2, reaches 2.1 and wraps to 0.1.
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0;
            v.clip.reset();
        }
    }
}

}  // namespace engine
