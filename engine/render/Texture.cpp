#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/platform/PictureFile.h"

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

std::uint64_t Texture::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Texture::Texture(int width, int height, Color fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(std::size_t(width_) * height_ * 4);
    // The colour is converted once: a glyph atlas page is a million pixels.
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], rgba, 4);
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) {
    SetPixels(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
    std::string why;
    if (!CheckPictureFile(path, PictureLimits{}, why)) {
        Debug::LogWarning("Texture: cannot load \"" + path + "\": " + why);
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogWarning("Texture: cannot load \"" + path + "\": " +
                          (stbi_failure_reason() ? stbi_failure_reason() : "unknown error"));
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    auto texture = std::make_shared<Texture>(w, h, std::move(pixels));
    texture->name = path;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::PaintedOnFirstUse(int width, int height, Painter paint) {
    auto texture = std::make_shared<Texture>();
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    texture->painter_ = std::move(paint);
    return texture;
}

void Texture::PaintNow() const {
    Painter paint = std::move(painter_);
    painter_ = nullptr;
    std::vector<std::uint8_t> rgba = paint();
    const std::size_t expected = std::size_t(width_) * height_ * 4;
    if (rgba.size() != expected) {
        Debug::LogWarning("Texture: painted " + std::to_string(rgba.size()) + " bytes for " +
                          std::to_string(width_) + "x" + std::to_string(height_) +
                          "; padding with white");
        rgba.resize(expected, 255);
    }
    pixels_ = std::move(rgba);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, Color::White());
    return white;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t expected = std::size_t(width) * height * 4;
    if (rgba.size() != expected) {
        Debug::LogWarning("Texture: pixel buffer of " + std::to_string(rgba.size()) +
                          " bytes does not match " + std::to_string(width) + "x" +
                          std::to_string(height) + "; padding with white");
        rgba.resize(expected, 255);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    painter_ = nullptr;
    MarkChanged();
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Paint();
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    MarkChanged();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    Paint();
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
