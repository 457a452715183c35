// WAV clips: any bytes are refused with a reason or give whole frames of 16-bit samples.
#include <vector>

#include "engine/audio/WavFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    engine::WavData wav;
    std::string error;
    if (engine::ParseWav(bytes, wav, error)) {
        fuzz::Require(wav.channels == 1 || wav.channels == 2);
        fuzz::Require(wav.samples.size() * 2 <= size);
    } else {
        fuzz::Require(!error.empty());
    }
    return 0;
}
