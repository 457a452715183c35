#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct RenderOptions;

// What the GL backend draws into, with its context current: the SDL window on the desktop, the
// page's canvas in the browser. The build links exactly one of them.
class GLSurface {
public:
    virtual ~GLSurface() = default;
    // Pixels of the drawable (high-DPI aware).
    virtual void DrawableSize(int& width, int& height) = 0;
    virtual void Present() = 0;
    // An OpenGL ES 3.0 (or WebGL 2) context rather than OpenGL 3.3 core.
    virtual bool gles() const = 0;
    virtual SDL_Window* window() const { return nullptr; }
    // The host calls each frame at the display's rate (a browser's animation frames).
    virtual bool pacedByHost() const { return false; }
    // Presenting waits for the display's refresh (a virtual display may refuse the swap
    // interval: then the game paces itself).
    virtual bool vsyncInEffect() const { return false; }
};

// Opens the platform's surface and makes its context current. Null, with the reason in
// `error`, when there is none.
std::unique_ptr<GLSurface> OpenGLSurface(const RenderOptions& options, std::string& error);

}  // namespace engine
