#pragma once
#include <emscripten/html5.h>

#include <string>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

// The page's input through the browser's events: the first finger on the canvas (touch first),
// the left mouse button, keys and typed characters, and the page being hidden or shown (the
// game pauses as on a desktop focus loss). Positions are drawing-buffer pixels, origin at the
// bottom left, the pixels the renderer draws.
class WebInputBackend : public InputBackend {
public:
    WebInputBackend();
    ~WebInputBackend() override;
    void Poll(std::vector<InputEvent>& out) override;
    void SetTextInputActive(bool active, const std::string& text) override;
    bool editsText() const override { return pageField_; }

private:
    // Starts (or stops) hearing the page's events.
    void Listen(bool on);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    Vector2 FromCanvas(double cssX, double cssY) const;

    std::vector<InputEvent> queue_;
    bool fingerDown_ = false;
    int finger_ = 0;
    bool mouseDown_ = false;
    bool textInput_ = false;
    bool pageField_ = false;  // the page's input element has the focus for a game field
};

}  // namespace engine
