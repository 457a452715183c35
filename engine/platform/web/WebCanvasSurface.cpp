#include <emscripten/html5.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/platform/web/WebPage.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLSurface.h"
#include "engine/ui/SafeArea.h"

namespace engine {

namespace {

// The page's canvas with a WebGL 2 context. The page lays the canvas out; the drawing buffer
// follows its CSS size times the device pixel ratio, so a phone draws sharp. The size is read
// again only after the window says it resized (reading it makes the page lay out: a frame's
// worth of cost on a phone when done every frame).
class WebCanvasSurface : public GLSurface {
public:
    ~WebCanvasSurface() override {
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
        emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
        if (context_ > 0) emscripten_webgl_destroy_context(context_);
    }

    bool Open(std::string& error) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_TRUE;
        attributes.antialias = EM_FALSE;  // as the desktop window: no multisampling
        attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        attributes.preserveDrawingBuffer = EM_FALSE;
        context_ = emscripten_webgl_create_context(WebPage::kCanvas, &attributes);
        if (context_ <= 0) {
            error = "WebGL 2 is not available in this browser";
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &OnResize);
        emscripten_set_orientationchange_callback(this, EM_FALSE, &OnOrientation);
        Resize();
        return true;
    }

    void DrawableSize(int& width, int& height) override {
        if (resized_) Resize();
        width = width_;
        height = height_;
    }
    void Present() override {}  // the browser shows the frame when the callback returns
    bool gles() const override { return true; }
    bool pacedByHost() const override { return true; }

private:
    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* surface) {
        static_cast<WebCanvasSurface*>(surface)->resized_ = true;
        return EM_FALSE;
    }
    static EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* surface) {
        static_cast<WebCanvasSurface*>(surface)->resized_ = true;
        return EM_FALSE;
    }

    void Resize() {
        resized_ = false;
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(WebPage::kCanvas, &cssWidth, &cssHeight);
        const double ratio = emscripten_get_device_pixel_ratio();
        const int width = std::max(1, int(std::lround(cssWidth * ratio)));
        const int height = std::max(1, int(std::lround(cssHeight * ratio)));
        if (width != width_ || height != height_) {
            emscripten_set_canvas_element_size(WebPage::kCanvas, width, height);
            width_ = width;
            height_ = height;
        }
        // Notches and rounded corners: the page's safe-area insets, in drawing pixels.
        WebPage::Insets insets = WebPage::SafeAreaInsets();
        if (insets.top > 0 || insets.bottom > 0 || SafeArea::overridden())
            SafeArea::SimulateNotch(float(insets.top * ratio), float(insets.bottom * ratio));
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 0, height_ = 0;
    bool resized_ = true;
};

}  // namespace

std::unique_ptr<GLSurface> OpenGLSurface(const RenderOptions&, std::string& error) {
    auto surface = std::make_unique<WebCanvasSurface>();
    if (!surface->Open(error)) {
        WebPage::ShowError("This browser cannot show the game: WebGL 2 is not available.");
        return nullptr;
    }
    return surface;
}

}  // namespace engine
