#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Sound data in memory: 16-bit PCM, mono or stereo, interleaved. Clips are shared assets
// (std::shared_ptr); the clip object's identity is what tells two clips apart.
class AudioClip : public Object {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    // Reads a sound file: Ogg Vorbis when its name ends in .ogg, else WAV. A missing, oversized
    // or malformed file logs one error naming it and yields an empty clip (no samples), never
    // a crash.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    const std::vector<std::int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    // Sample frames (one sample per channel).
    std::size_t frameCount() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    // Seconds at pitch 1.
    double length() const;
    bool empty() const { return samples_.empty(); }

private:
    std::vector<std::int16_t> samples_;
    int channels_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
