#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// Headless: keeps the frame size it is given and draws nothing. The frame plan is still built
// when it is read (RenderService::stats), so draw counts, culling and batching read the same as
// with a window.
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : width_(width), height_(height) {}
    bool drawsPixels() const override { return false; }
    void FrameSize(int& width, int& height) override {
        width = width_;
        height = height_;
    }
    void SetFrameSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void Draw(FramePlan&) override {}
    bool ReadPixels(Texture&) override { return false; }
    void Present() override {}
    std::string deviceType() const override { return "Null"; }
    std::string deviceName() const override { return "Null"; }

private:
    int width_;
    int height_;
};

}  // namespace engine
