/*
 * Opens an SDL window with an OpenGL context and wraps it as a GLSurface. OpenGLSurface creates
 * the object and calls Open, which starts SDL video, tries the preferred kind of context and then
 * the other, makes the context current and settles vsync. Only after that can the surface report
 * its size or present. When no context can be made, the caller gets null and the reasons in
 * `error`.
 */
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/GLSurface.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"

namespace engine {

namespace {

// The SDL window with an OpenGL 3.3 core context, or OpenGL ES 3.0 when that is all there is.
class SdlGLSurface : public GLSurface {
public:
    // Releases in reverse order of creation, since the context depends on the window and the
    // window on the video subsystem. Each test lets a partly opened surface be destroyed, for
    // example when Open fails after video has started.
    ~SdlGLSurface() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const RenderOptions& options, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("video: ") + SDL_GetError();
            return false;
        }
        // Set only after a successful start, so the destructor's quit matches exactly one init;
        // SDL counts these per subsystem.
        videoStarted_ = true;
        std::string first;
        // With preferGLES false, the first try is 3.3 core and the second is ES 3.0; with it true,
        // the order is reversed. If both fail, the two messages are joined so neither reason is
        // lost.
        if (!TryContext(options, options.preferGLES, first)) {
            std::string second;
            if (!TryContext(options, !options.preferGLES, second)) {
                error = first + "; " + second;
                return false;
            }
            Debug::LogWarning("Render: " + first + "; using " +
                              (gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " instead");
        }
        // The swap interval belongs to the current context, so this has to come before the calls
        // below.
        SDL_GL_MakeCurrent(window_, context_);
        const bool vsync = options.vsync && QualitySettings::vSyncCount() > 0;
        const bool set = SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0;
        // A successful set is not taken as proof: the interval is read back, and 0 means that
        // presenting will not wait for the display.
        vsyncInEffect_ = vsync && set && SDL_GL_GetSwapInterval() != 0;
        if (vsync && !vsyncInEffect_)
            Debug::Log("Render: the display takes no swap interval; frames are paced by the game");
        return true;
    }

    void DrawableSize(int& width, int& height) override {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
    void Present() override { SDL_GL_SwapWindow(window_); }
    bool gles() const override { return gles_; }
    bool vsyncInEffect() const override { return vsyncInEffect_; }
    SDL_Window* window() const override { return window_; }

private:
    bool TryContext(const RenderOptions& options, bool gles, std::string& error) {
        // SDL keeps these attributes globally and reads them when the window and context are
        // created. The reset stops the second try from inheriting values of the first, and all of
        // them must be set before SDL_CreateWindow.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1), flags);
        if (!window_) {
            error = std::string("window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string(gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                    " context: " + SDL_GetError();
            // The message is built before this call, which could change SDL's last error. Clearing
            // the pointer as well leaves the next try, or the destructor, with no stale window.
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            return false;
        }
        gles_ = gles;
        return true;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool vsyncInEffect_ = false;
    bool videoStarted_ = false;
};

}  // namespace

std::unique_ptr<GLSurface> OpenGLSurface(const RenderOptions& options, std::string& error) {
    auto surface = std::make_unique<SdlGLSurface>();
    // Returning null destroys the surface, and its destructor releases whatever Open had managed
    // to create.
    if (!surface->Open(options, error)) return nullptr;
    return surface;
}

}  // namespace engine
