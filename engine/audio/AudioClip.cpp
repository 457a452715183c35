/*
 * Builds sound clips from raw samples or from a file. Load checks the path, reads the whole file
 * into memory and hands the bytes to the Ogg or WAV decoder, whose samples go to the constructor.
 * A load that fails on the way ends in an empty clip, so the caller gets an object and not null.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"

namespace engine {

// A channel count other than 2 becomes mono and a rate of zero or less becomes 44100, so length()
// never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : Object(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
    // Five stereo samples make two frames, so four samples are kept.
    samples_.resize(frameCount() * channels_);  // drop a half frame
}

double AudioClip::length() const {
    return static_cast<double>(frameCount()) / sampleRate_;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr std::uintmax_t kMaxBytes = 64u << 20;  // ten minutes of stereo at 44.1 kHz
    std::string name = fs::path(path).stem().string();
    auto silent = [&](const std::string& why) {
        Debug::LogError("Could not load sound clip " + path + ": " + why);
        return std::make_shared<AudioClip>(name, std::vector<std::int16_t>{}, 1, 44100);
    };
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) return silent("is a folder, not a file");
    if (!fs::is_regular_file(status)) return silent("file not found");
    if (fs::file_size(path, ec) > kMaxBytes || ec)
        return silent("larger than " + std::to_string(kMaxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return silent("cannot be opened");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    WavData wav;
    std::string error;
    // The match is case-sensitive: a name ending in .OGG goes to the WAV parser.
    bool ogg = fs::path(path).extension() == ".ogg";
    if (!(ogg ? DecodeOgg(bytes, wav, error) : ParseWav(bytes, wav, error))) return silent(error);
    return std::make_shared<AudioClip>(name, std::move(wav.samples), wav.channels, wav.sampleRate);
}

}  // namespace engine
