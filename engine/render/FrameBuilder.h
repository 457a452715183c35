#pragma once
#include "engine/render/FramePlan.h"

namespace engine {

// Turns the live cameras, lights and renderers into a frame plan: culls per camera, groups
// opaque meshes by mesh and material, sorts transparent draws back to front, fits the
// directional light's shadow map, and counts the draw calls the plan needs.
class FrameBuilder {
public:
    static void Build(FramePlan& plan, int width, int height, bool instancing);
    // Draw calls a plan needs, the way both backends draw it.
    static FrameStats Count(const FramePlan& plan);
};

}  // namespace engine
