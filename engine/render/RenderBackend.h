#pragma once
#include <string>

#include "engine/render/FramePlan.h"
#include "engine/render/Texture.h"

struct SDL_Window;

namespace engine {

// Where a frame plan goes: the OpenGL window, or nowhere (headless).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool drawsPixels() const = 0;
    // Size of the frame about to be drawn, in pixels.
    virtual void FrameSize(int& width, int& height) = 0;
    // Draws the plan (scene passes, then the overlay) and writes the real draw counts into
    // plan.stats.
    virtual void Draw(FramePlan& plan) = 0;
    // The frame just drawn, before it is presented. False when nothing is drawn.
    virtual bool ReadPixels(Texture& out) = 0;
    virtual void Present() = 0;
    // Sends a texture to the graphics card ahead of its first draw.
    virtual void Prepare(const Texture& /*texture*/) {}
    virtual SDL_Window* window() const { return nullptr; }
    // Frames are called at the display's rate by the host: the service never waits for one.
    virtual bool pacedByHost() const { return false; }
    // Presenting waits for the display's refresh.
    virtual bool vsyncInEffect() const { return false; }
    // "OpenGLCore", "OpenGLES3" or "Null".
    virtual std::string deviceType() const = 0;
    // The driver's own description ("Null" headless).
    virtual std::string deviceName() const = 0;
};

}  // namespace engine
