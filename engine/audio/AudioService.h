#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// The audio server: one backend, the mixer, and every source that has a voice. Each frame it
// plays simulated voices on by the frame's game time, blends the mixer and pushes each
// source's volume, pitch and loop flag to its voice.
class AudioService : public EngineService {
public:
    explicit AudioService(std::unique_ptr<AudioBackend> backend,
                          AudioMixer mixer = AudioMixer::Default());
    ~AudioService() override;

    // The sound card through OpenAL Soft (in the browser the page's Web Audio); when no device
    // opens (no sound card, as in CI) it says so once in the log and runs silent on the
    // simulated backend.
    static std::unique_ptr<AudioService> CreateForDevice(AudioMixer mixer = AudioMixer::Default());
    // No device at all: simulated voices that play for clip length / pitch of game time.
    static std::unique_ptr<AudioService> CreateHeadless(AudioMixer mixer = AudioMixer::Default());

    AudioMixer& mixer() { return mixer_; }
    AudioBackend& backend() { return *backend_; }
    // Holds every voice still; the game's pause and resume call it.
    void Pause(bool paused);
    bool paused() const { return paused_; }
    // Stops every voice (sources keep their settings).
    void StopAll();
    // The clip is made ready to play in a coming frame, one clip a frame, so that its first play
    // does not also upload it.
    void PrepareAhead(const AudioClipPtr& clip);

    void BeginFrame() override;
    void LateUpdate() override;
    void OnQuit() override { StopAll(); }

    // For AudioSource.
    AudioBackend::VoiceId CreateVoice(AudioSource* source);
    std::weak_ptr<AudioBackend> backendHandle() const { return backend_; }
    VoiceSettings SettingsFor(const AudioSource& source) const;

private:
    void SyncSources();
    std::shared_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<std::weak_ptr<const AudioClip>> toPrepare_;
    bool paused_ = false;
};

}  // namespace engine
