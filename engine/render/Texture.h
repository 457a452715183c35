#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/PerObject.h"

namespace engine {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 picture kept on the CPU. The GL backend uploads it on first use and again whenever
// version() changes, so editing pixels and calling MarkChanged() is all a caller does. Rows are
// stored top row first, as in image files; texture coordinate v = 0 is the bottom row.
class Texture {
public:
    Texture() = default;
    // A copy is a new texture with its own id.
    Texture(const Texture& other) = default;
    Texture& operator=(const Texture& other) = delete;
    Texture(int width, int height, Color fill = Color::White());
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Loads a PNG/JPEG file. On a missing or broken file it logs and returns null.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba);
    // A picture drawn in code, painted when its pixels are first asked for (a screen that
    // never shows costs nothing). `paint` returns width x height RGBA bytes, top row first.
    using Painter = std::function<std::vector<std::uint8_t>()>;
    static std::shared_ptr<Texture> PaintedOnFirstUse(int width, int height, Painter paint);
    // Whether the pixels exist yet (a painted texture not used so far has none).
    bool painted() const { return !painter_; }
    // A shared 1x1 white texture (what a null texture draws as).
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const {
        Paint();
        return pixels_;
    }
    // Editable pixels: call MarkChanged() afterwards.
    std::vector<std::uint8_t>& mutablePixels() {
        Paint();
        return pixels_;
    }
    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    // Unique per texture, for caches that must not mistake a new texture for a freed one.
    std::uint64_t id() const { return id_; }

    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    std::string name;

private:
    void Paint() const {
        if (painter_) PaintNow();
    }
    void PaintNow() const;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter painter_;  // set until the pixels are painted
    PerObject<std::uint64_t, 1> version_;
    static std::uint64_t NextId();
    OwnId<&Texture::NextId> id_;
};

}  // namespace engine
