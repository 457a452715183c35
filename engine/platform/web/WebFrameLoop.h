#pragma once
#include <functional>

namespace engine {

// Runs `frame` once per browser animation frame (never a blocking loop) until it returns
// false. Returns at once; the page keeps the program alive.
void RunAnimationFrameLoop(std::function<bool()> frame);

}  // namespace engine
