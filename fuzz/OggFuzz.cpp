// Ogg Vorbis clips: any bytes are refused with a reason or give whole frames of mono or stereo
// sound, within the frame limit.
#include <vector>

#include "engine/audio/OggFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    engine::WavData sound;
    std::string error;
    constexpr std::size_t kMaxFrames = 1u << 20;
    if (engine::DecodeOgg(bytes, sound, error, kMaxFrames)) {
        fuzz::Require(sound.channels == 1 || sound.channels == 2);
        fuzz::Require(!sound.samples.empty() && sound.samples.size() % sound.channels == 0);
        fuzz::Require(sound.samples.size() / sound.channels <= kMaxFrames);
    } else {
        fuzz::Require(!error.empty() && sound.samples.empty());
    }
    return 0;
}
