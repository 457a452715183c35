/*
 * Carries one frame from size query to pacing. Render moves the queued overlay into a fresh plan
 * and, when the backend draws pixels, builds the plan and draws it unless its signature matches
 * the picture already shown. EndFrame then spends a small budget painting a waiting texture and
 * sleeps toward the target rate. Both of those steps read skippedFrame_, which Render sets, so
 * Render has to come before EndFrame in each frame. With a backend that draws nothing, the plan
 * stays unbuilt until Plan() is called.
 */
#include "engine/render/RenderService.h"

#include <stb_image_write.h>

#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

namespace engine {

std::unique_ptr<RenderBackend> CreateGLRenderBackend(const RenderOptions& options,
                                                     std::string& error);

namespace {
// A picture painted ahead of its first showing gets, per frame, at most so many pixels and
// (after its first row) so much time: a little beside a drawn frame, more in a frame that drew
// nothing. The time counts on a slow phone, where a costly painter's pixels take longer.
constexpr int kPaintAheadPixels = 4096;
constexpr int kPaintAheadPixelsWhenStill = 32768;
constexpr double kPaintAheadSeconds = 0.0005;
constexpr double kPaintAheadSecondsWhenStill = 0.004;

// A steady clock does not jump when the system time is changed, so a deadline kept from one frame
// to the next stays comparable.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RenderService::RenderService(std::unique_ptr<RenderBackend> backend, RenderOptions options)
    : backend_(std::move(backend)), options_(std::move(options)), instancing_(options_.instancing) {
    // Gives Screen the backend's size before the first frame, so code that runs in between does
    // not read the default 540 by 960.
    int w = 0, h = 0;
    backend_->FrameSize(w, h);
    Screen::SetSize(w, h);
}

RenderService::~RenderService() = default;

void RenderService::BeginFrame() {
    int w = 0, h = 0;
    backend_->FrameSize(w, h);
    Screen::SetSize(w, h);
}

// Batches keep their call order: the first is taken over whole, later ones are appended and so
// come after it.
void RenderService::SubmitOverlay(std::vector<OverlayQuad> quads) {
    if (overlay_.empty()) {
        overlay_ = std::move(quads);
    } else {
        overlay_.insert(overlay_.end(), std::make_move_iterator(quads.begin()),
                        std::make_move_iterator(quads.end()));
    }
}

// A queued path also makes the next Render draw an unchanged picture, so the request is not held
// up by render on demand.
void RenderService::CaptureFrame(const std::string& path) {
    capturePaths_.push_back(path);
}

void RenderService::Render() {
    int w = 0, h = 0;
    backend_->FrameSize(w, h);
    Screen::SetSize(w, h);
    plan_ = FramePlan();
    plan_.overlay = std::move(overlay_);
    plan_.width = w;
    plan_.height = h;
    // A moved-from vector has no guaranteed content; clearing it makes the next SubmitOverlay
    // start from an empty list.
    overlay_.clear();
    planPending_ = !backend_->drawsPixels();
    ++framesRendered_;
    // The counter has already been raised, so 1 means the first frame, and a screenshotFrame of 0
    // or less is treated as 1.
    if (!options_.screenshotPath.empty() &&
        framesRendered_ == std::max(options_.screenshotFrame, 1))
        capturePaths_.push_back(options_.screenshotPath);
    skippedFrame_ = false;
    if (!planPending_) {
        FrameBuilder::Build(plan_, w, h, instancing_);
        // Render on demand: the same picture as the one on the screen is not drawn again.
        std::uint64_t signature = FrameSignature(plan_);
        bool capturing = !capturePaths_.empty() || captureToMemory_;
        // The first frame is drawn whatever its signature, as shownSignature_ stands for no
        // picture yet. A capture needs freshly drawn pixels, so it also rules out skipping. The
        // early return leaves out Present as well.
        if (framesDrawn_ > 0 && signature == shownSignature_ && !capturing && onDemand_) {
            skippedFrame_ = true;
            return;
        }
        shownSignature_ = signature;
        backend_->Draw(plan_);
        ++framesDrawn_;
    }
    // Pixels are read before presenting, since a buffer swap may leave the back buffer undefined.
    WriteCaptures();
    backend_->Present();
}

void RenderService::PaintAhead() {
    if (!backend_->drawsPixels()) return;
    // Only a weak reference is held between frames, so a texture released elsewhere is dropped
    // here and the next one is taken.
    std::shared_ptr<Texture> texture = preparing_.lock();
    if (!texture) {
        texture = Texture::TakeNextToPrepare();
        if (!texture) return;
        preparing_ = texture;
    }
    if (!texture->painted()) {
        const int pixels = skippedFrame_ ? kPaintAheadPixelsWhenStill : kPaintAheadPixels;
        // A 512-pixel-wide texture gets 4096 / 512 = 8 rows beside a drawn frame and 64 after a
        // skipped one. One wider than the budget still gets one row, so it makes progress.
        const int rows = std::max(1, pixels / std::max(1, texture->width()));
        const double until =
            NowSeconds() + (skippedFrame_ ? kPaintAheadSecondsWhenStill : kPaintAheadSeconds);
        // The clock is checked after a row, so even a slow painter completes one per call. The
        // texture stays in preparing_ and the next call goes on with it.
        for (int row = 0; row < rows && !texture->PaintRowsAhead(1); ++row)
            if (NowSeconds() >= until) break;
        return;
    }
    // A finished picture goes to the card in a frame of its own.
    backend_->Prepare(*texture);
    preparing_.reset();
}

// Builds at most once per Render: the flag is cleared here and later reads return the same plan.
// The members are mutable so that const getters can trigger the build.
const FramePlan& RenderService::Plan() const {
    if (planPending_) {
        planPending_ = false;
        FrameBuilder::Build(plan_, plan_.width, plan_.height, instancing_);
    }
    return plan_;
}

void RenderService::WriteCaptures() {
    if (capturePaths_.empty() && !captureToMemory_) return;
    auto picture = std::make_shared<Texture>();
    // Failed requests are dropped, otherwise they would be retried and logged again every frame.
    if (!backend_->ReadPixels(*picture)) {
        for (const auto& path : capturePaths_)
            Debug::LogWarning("Screenshot \"" + path + "\" not written: nothing is drawn headless");
        capturePaths_.clear();
        captureToMemory_ = false;
        return;
    }
    picture->name = "Frame " + std::to_string(framesRendered_);
    lastCapture_ = picture;
    captureToMemory_ = false;
    std::vector<std::string> paths;
    // The list is emptied before the event is raised, so a handler may call CaptureFrame: its path
    // waits for a later frame and does not disturb this loop.
    paths.swap(capturePaths_);
    for (const auto& path : paths)
        if (WritePng(*picture, path)) {
            Debug::Log("Screenshot written: " + path);
            OnFrameCaptured.Raise(path);
        }
}

void RenderService::EndFrame() {
    // Painting comes before the clock is read, so its time is taken out of the sleep below.
    PaintAhead();
    // Hold the target frame rate when the display does not (no vsync, or a slower target).
    // A frame that was not drawn presents nothing to wait for: it is paced here, at the
    // target rate or 60 a second.
    const int target = skippedFrame_ && Time::targetFrameRate() <= 0 ? 60 : Time::targetFrameRate();
    if (!backend_->drawsPixels() || !options_.paceFrames || backend_->pacedByHost() || target <= 0)
        return;
    // Presenting has already waited for the display. A target below 60, such as 30, still needs
    // the sleep.
    if (!skippedFrame_ && options_.vsync && QualitySettings::vSyncCount() > 0 && target >= 60 &&
        backend_->vsyncInEffect())
        return;
    const double period = 1.0 / target;
    double now = NowSeconds();
    // At 60 a second the period is 16.7 ms. A frame 10 ms late keeps the old schedule and sleeps
    // up to 6.7 ms, catching up. One 40 ms late restarts from now and waits a full period, so a
    // long stall is not followed by a burst of unpaced frames.
    if (nextFrameDeadline_ <= 0 || now - nextFrameDeadline_ > period) nextFrameDeadline_ = now;
    nextFrameDeadline_ += period;
    if (nextFrameDeadline_ > now)
        std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameDeadline_ - now));
}

std::unique_ptr<RenderService> CreateRenderService(const RenderOptions& options) {
    if (!options.headless) {
        std::string error;
        auto gl = CreateGLRenderBackend(options, error);
        if (gl) return std::make_unique<RenderService>(std::move(gl), options);
        Debug::LogError("Render: cannot open a window (" + error + "); running without drawing");
    }
    return std::make_unique<RenderService>(
        std::make_unique<NullRenderBackend>(options.width, options.height), options);
}

bool WritePng(const Texture& picture, const std::string& path) {
    if (picture.width() <= 0 || picture.height() <= 0) {
        Debug::LogError("Screenshot \"" + path + "\" not written: empty picture");
        return false;
    }
    // Four bytes per pixel with no padding between rows, hence a stride of width * 4.
    if (!stbi_write_png(path.c_str(), picture.width(), picture.height(), 4, picture.pixels().data(),
                        picture.width() * 4)) {
        Debug::LogError("Screenshot \"" + path + "\" not written: cannot write the file");
        return false;
    }
    return true;
}

}  // namespace engine
