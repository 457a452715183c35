#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

struct RenderOptions;

// Opens the SDL window with an OpenGL 3.3 core context (or OpenGL ES 3.0), and draws frame
// plans with it. Null, with the reason in `error`, when no window or context can be made.
std::unique_ptr<RenderBackend> CreateGLRenderBackend(const RenderOptions& options,
                                                     std::string& error);

}  // namespace engine
