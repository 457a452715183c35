#pragma once
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Sound {
    std::string file;  // e.g. "shot.wav"
    Buffer samples;    // mono, kRate
};

// Every clip of the game, in a fixed order.
std::vector<Sound> MakeAllSounds();

}  // namespace soundgen
