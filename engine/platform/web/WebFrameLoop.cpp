#include "engine/platform/web/WebFrameLoop.h"

#include <emscripten.h>

namespace engine {

namespace {

void RunOneFrame(void* loop) {
    auto* frame = static_cast<std::function<bool()>*>(loop);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
}

}  // namespace

void RunAnimationFrameLoop(std::function<bool()> frame) {
    // 0 frames per second: the browser's animation-frame rate; 0: return to the caller now.
    emscripten_set_main_loop_arg(RunOneFrame, new std::function<bool()>(std::move(frame)), 0, 0);
}

}  // namespace engine
