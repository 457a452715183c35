#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace engine {

// Ten minutes of 48 kHz sound: no clip of the game comes near, a damaged length field may.
constexpr std::size_t kMaxOggFrames = 10u * 60u * 48000u;

// Decodes an Ogg Vorbis image (mono or stereo) to 16-bit PCM with stb_vorbis. On failure
// (not whole Ogg pages with right checksums, not Vorbis, more than two channels, an odd rate,
// longer than `maxFrames`, no sound at all) returns false and says why in `error`.
bool DecodeOgg(const std::vector<std::uint8_t>& bytes, WavData& out, std::string& error,
               std::size_t maxFrames = kMaxOggFrames);

}  // namespace engine
