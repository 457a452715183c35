#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

// The synthesised clip named `name` (a clip file's name without ".wav", e.g. "squeeze_in_2"),
// or nothing when no recipe makes it.
std::optional<Buffer> MakeClip(const std::string& name);

}  // namespace soundgen
