#pragma once

namespace engine {

// The size of the frame being drawn, in pixels. The render service sets it each frame from
// the window (or from its options when headless); cameras and the UI read it.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
