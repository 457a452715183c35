/*
 * Turns a layout picture on disk into pixels in memory, and those pixels into ball colours.
 * LoadLayoutImage decodes the file and stores its rows bottom first, the order GetPixel's index
 * arithmetic relies on. BallTypeAtPixel joins the colour rules with the test for white, so a
 * caller gets either a ball type or nothing.
 */
#include "game/levels/LayoutImage.h"

#include <filesystem>

#include "engine/platform/PictureFile.h"

namespace game {

engine::Color LayoutImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::White();
    const std::uint8_t* p = &pixels[4 * (static_cast<size_t>(y) * width + x)];
    return engine::Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

std::shared_ptr<LayoutImage> LoadLayoutImage(const std::string& path, std::string* error) {
    // One pixel is one ball: a layout never needs more than a few hundred pixels a side.
    constexpr engine::PictureLimits kLayoutLimits{256, 256, 1u << 20};
    std::string why;
    std::optional<engine::Picture> picture = engine::ReadPictureFile(path, kLayoutLimits, why);
    if (!picture) {
        if (error) *error = why;
        return nullptr;
    }
    auto image = std::make_shared<LayoutImage>();
    image->name = std::filesystem::path(path).filename().string();
    image->width = picture->width;
    image->height = picture->height;
    image->pixels.resize(picture->rgba.size());
    const size_t rowBytes = static_cast<size_t>(picture->width) * 4;
    // In a picture three rows high, our row 0 is copied from file row 2 and our row 2 from file
    // row 0.
    for (int row = 0; row < picture->height; ++row) {
        // File rows run top to bottom; ours run bottom to top.
        auto src = picture->rgba.begin() +
                   static_cast<std::ptrdiff_t>((picture->height - 1 - row) * rowBytes);
        std::copy(src, src + static_cast<std::ptrdiff_t>(rowBytes),
                  image->pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    return image;
}

// Bytes 255, 200, 0 read as about 1, 0.78, 0: too red for Green and too green for Pink, so Yellow.
BallType ClassifyLayoutColour(const engine::Color& c) {
    if (c.g < 0.1f && c.r < 0.5f && c.b < 0.5f) return BallType::Purple;
    if (c.r < 0.7f && c.g > 0.8f && c.b < 0.8f) return BallType::Green;
    if (c.r > 0.7f && c.g < 0.7f) return BallType::Pink;
    if (c.r > 0.7f && c.g > 0.7f && c.b < 0.8f) return BallType::Yellow;
    return BallType::Blue;
}

bool IsEmptyLayoutPixel(const engine::Color& c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}

std::optional<BallType> BallTypeAtPixel(const engine::Color& pixel) {
    BallType type = ClassifyLayoutColour(pixel);
    // White has too much blue for Yellow and falls through to Blue above; without this test empty
    // positions would count as blue balls.
    if (IsEmptyLayoutPixel(pixel)) return std::nullopt;
    return type;
}

}  // namespace game
