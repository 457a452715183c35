#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Event.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

struct SDL_Window;

namespace engine {

struct RenderOptions {
    int width = 540;  // portrait phone shape
    int height = 960;
    std::string title = "Ballfall";
    bool headless = false;  // the null backend: no window, nothing drawn
    bool resizable = true;
    bool hidden = false;  // a window that is never shown (tests, benchmarks)
    bool vsync = true;
    bool preferGLES = false;  // ask for an OpenGL ES 3.0 context instead of 3.3 core
    bool instancing = true;
    bool paceFrames = true;      // sleep to the target frame rate when vsync does not
    std::string screenshotPath;  // written after frame `screenshotFrame` (1 = the first)
    int screenshotFrame = 1;
};

// Draws the active scenes every frame through one backend: finds the cameras, lights and
// renderers, builds the frame plan, draws it, then the UI overlay, then presents.
class RenderService : public EngineService {
public:
    RenderService(std::unique_ptr<RenderBackend> backend, RenderOptions options);
    ~RenderService() override;

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;

    // Screen-space quads drawn over this frame's scene, in order; cleared once drawn.
    void SubmitOverlay(std::vector<OverlayQuad> quads);
    const std::vector<OverlayQuad>& pendingOverlay() const { return overlay_; }

    // Writes the next drawn frame to a PNG file. Headless, it logs that nothing was drawn.
    void CaptureFrame(const std::string& path);
    // Keeps the next drawn frame in memory (read it with lastCapture()).
    void RequestCapture() { captureToMemory_ = true; }
    const std::shared_ptr<Texture>& lastCapture() const { return lastCapture_; }
    // Raised with the file path after a capture has been written.
    Event<const std::string&> OnFrameCaptured;

    // The last frame's plan. Headless, nothing is drawn, and the plan is built when first read
    // after the frame, from the scene as it is then.
    const FrameStats& stats() const { return Plan().stats; }
    int drawCalls() const { return Plan().stats.drawCalls; }
    const FramePlan& lastPlan() const { return Plan(); }
    int framesRendered() const { return framesRendered_; }
    // Frames actually drawn and presented: a frame showing the same picture as the last one
    // drawn is skipped (render on demand), unless SetRenderOnDemand(false).
    int framesDrawn() const { return framesDrawn_; }
    bool lastFrameSkipped() const { return skippedFrame_; }
    void SetRenderOnDemand(bool onDemand) { onDemand_ = onDemand; }

    bool instancing() const { return instancing_; }
    void SetInstancingEnabled(bool enabled) { instancing_ = enabled; }

    bool drawsPixels() const { return backend_->drawsPixels(); }
    SDL_Window* window() const { return backend_->window(); }
    std::string graphicsDeviceType() const { return backend_->deviceType(); }
    std::string graphicsDeviceName() const { return backend_->deviceName(); }
    RenderBackend& backend() { return *backend_; }
    const RenderOptions& options() const { return options_; }

private:
    void WriteCaptures();
    void PaintAhead();
    const FramePlan& Plan() const;

    std::unique_ptr<RenderBackend> backend_;
    RenderOptions options_;
    mutable FramePlan plan_;
    mutable bool planPending_ = false;  // a headless frame whose plan nobody has read yet
    std::vector<OverlayQuad> overlay_;
    std::vector<std::string> capturePaths_;
    bool captureToMemory_ = false;
    std::shared_ptr<Texture> lastCapture_;
    int framesRendered_ = 0;
    int framesDrawn_ = 0;
    bool skippedFrame_ = false;
    bool onDemand_ = true;
    std::uint64_t shownSignature_ = 0;
    bool instancing_ = true;
    double nextFrameDeadline_ = 0;
    std::weak_ptr<Texture> preparing_;  // being painted ahead, then sent to the card
};

// Picks the backend once: OpenGL in a window, or the null backend when headless. When no
// window can be opened it logs why and falls back to the null backend.
std::unique_ptr<RenderService> CreateRenderService(const RenderOptions& options);

// Writes RGBA pixels (top row first) as a PNG. False, with a log line, on failure.
bool WritePng(const Texture& picture, const std::string& path);

}  // namespace engine
