#pragma once
#include <cstdint>

#include "engine/render/FramePlan.h"

namespace engine {

// A hash of everything a frame plan would put on the screen: sizes, cameras, lights, every
// draw's mesh, material and texture (with their versions), model matrix and CPU geometry, the
// overlay quads and the shaders' global values. Two plans with the same signature draw the same
// picture, so the renderer skips drawing the second (a still game draws nothing).
std::uint64_t FrameSignature(const FramePlan& plan);

}  // namespace engine
