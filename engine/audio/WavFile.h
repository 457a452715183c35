#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;
};

// Parses a RIFF/WAVE image holding 16-bit PCM, mono or stereo. On failure returns false and
// says why in `error`.
bool ParseWav(const std::vector<std::uint8_t>& bytes, WavData& out, std::string& error);
// Encodes 16-bit PCM as a WAV image.
std::vector<std::uint8_t> EncodeWav(const WavData& data);

}  // namespace engine
