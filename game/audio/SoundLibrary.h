#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "game/audio/SoundEffect.h"

namespace game {

// The game's sound assets in content/sounds: one JSON file per effect (its kind, clips, play
// order, volume and pitch ranges), the WAV clips they name, and the mixer layout. Effects and
// clips are loaded once and shared, so the same name always gives the same object.
class SoundLibrary {
public:
    // `folder` empty: the content folder's "sounds".
    explicit SoundLibrary(std::string folder = "");

    // "shot" reads shot.json. A missing or broken file logs why and gives an effect without
    // clips (it plays nothing).
    std::shared_ptr<SoundEffect> Effect(const std::string& name);
    std::shared_ptr<OneShotSoundEffect> OneShot(const std::string& name);
    std::shared_ptr<LoopingSoundEffect> Looping(const std::string& name);
    // A clip by its path inside the folder ("clips/shot.wav"); paths leaving it are refused.
    engine::AudioClipPtr Clip(const std::string& relativePath);
    // mixer.json, or the default mixer.
    engine::AudioMixer Mixer() const;

    const std::string& folder() const { return folder_; }

private:
    std::shared_ptr<SoundEffect> Read(const std::string& name);
    std::string folder_;
    std::map<std::string, std::shared_ptr<SoundEffect>> effects_;
    std::map<std::string, engine::AudioClipPtr> clips_;
};

}  // namespace game
