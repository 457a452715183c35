#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// An authored sound: the clips it picks from and the ranges of volume and pitch it plays at.
// Game code hands it to AudioManager::PlaySoundEffect; one of the two kinds below.
class SoundEffect : public engine::Object {
public:
    enum class PlayOrder : std::int32_t { InOrder = 0, Random = 1 };

    bool overridePitch = false;
    float overridePitchValue = 1;
    std::vector<engine::AudioClipPtr> clips;
    float minVolume = 1, maxVolume = 1;
    float minPitch = 1, maxPitch = 1;
    PlayOrder playOrder = PlayOrder::Random;
    engine::Ref<engine::AudioSource> previewer;
    int playIndex = 0;
    int previousIndex = 0;

    ~SoundEffect() override = default;

    virtual void PlayPreview();
    // Plays one clip on `source` and returns it; null when there is no source or no clip.
    virtual engine::AudioSource* PlaySoundEffect(engine::AudioSource* source);

    // Chooses the next clip: in order (the position moves on before the clip is taken) or at
    // random. Null when there are no clips.
    engine::AudioClipPtr GetAudioClip();
    // Whether there is a clip to play, without choosing one (the play position stays).
    bool HasClips() const { return !clips.empty(); }
    // Whether `clip` is one of this effect's clips.
    bool Contains(const engine::AudioClipPtr& clip) const;

    void StopPlaySoundEffect(engine::AudioSource* source);
    void StopPreview();
    // Pitch from a strength in [0, 1] (the shot's aim length): minPitch..maxPitch.
    void OverridePitch(float aimingDirectionMagnitude, engine::AudioSource* source);
    // The asset is unloaded: its preview source goes with it.
    void OnDisable();

protected:
    explicit SoundEffect(std::string name) : engine::Object(std::move(name)) {}
};

class OneShotSoundEffect : public SoundEffect {
public:
    explicit OneShotSoundEffect(std::string name = "OneShotSoundEffect")
        : SoundEffect(std::move(name)) {}
    void PlayPreview() override;
    engine::AudioSource* PlaySoundEffect(engine::AudioSource* source) override;
};

class LoopingSoundEffect : public SoundEffect {
public:
    explicit LoopingSoundEffect(std::string name = "LoopingSoundEffect")
        : SoundEffect(std::move(name)) {}
    void PlayPreview() override;
    engine::AudioSource* PlaySoundEffect(engine::AudioSource* source) override;
};

}  // namespace game
