#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : Object(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
    samples_.resize(frameCount() * channels_);  // drop a half frame
}

double AudioClip::length() const {
    return static_cast<double>(frameCount()) / sampleRate_;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Could not load sound clip " + path + ": file not found");
        return std::make_shared<AudioClip>(name, std::vector<std::int16_t>{}, 1, 44100);
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    WavData wav;
    std::string error;
    if (!ParseWav(bytes, wav, error)) {
        Debug::LogError("Could not load sound clip " + path + ": " + error);
        return std::make_shared<AudioClip>(name, std::vector<std::int16_t>{}, 1, 44100);
    }
    return std::make_shared<AudioClip>(name, std::move(wav.samples), wav.channels, wav.sampleRate);
}

}  // namespace engine
