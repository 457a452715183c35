// Sound effect files: any text gives an effect (silent when broken) with its ranges kept.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "game/audio/SoundLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput("effect.json", data, size);
    game::SoundLibrary library(fuzz::ScratchFolder().string());
    auto effect = library.Effect("effect");
    fuzz::Require(effect != nullptr);
    fuzz::Require(effect->minVolume >= 0 && effect->maxVolume <= 1);
    fuzz::Require(effect->minPitch >= 0.1f && effect->maxPitch <= 4);
    return 0;
}
