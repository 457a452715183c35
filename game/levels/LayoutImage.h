#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/levels/BallType.h"

namespace game {

// A level's layout picture in memory, one pixel per ball position.
// `pixels` is RGBA8 with the BOTTOM row first: pixel (x, y), y = 0 the bottom row of the
// picture, is at pixels[4 * (y * width + x)]. So the spawner's n-th position (column
// n % width of row n / width) is simply pixel n.
struct LayoutImage {
    std::string name;  // the picture's file name, for log lines
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    int PixelCount() const { return width * height; }
    // Channels 0..1; y = 0 is the bottom row. Coordinates outside the picture read as white.
    engine::Color GetPixel(int x, int y) const;
    engine::Color GetPixel(int n) const {
        return width > 0 ? GetPixel(n % width, n / width) : engine::Color::White();
    }
};

using LayoutImageHandle = std::shared_ptr<const LayoutImage>;

// Loads a PNG (any colour type; converted to RGBA8, rows flipped to bottom first). On failure
// returns null and says why in `error` ("no such file", or the decoder's reason).
std::shared_ptr<LayoutImage> LoadLayoutImage(const std::string& path, std::string* error);

// The heap colour a layout pixel stands for (alpha is ignored, all comparisons strict):
// near-black is Purple, then Green, Pink, Yellow; anything else, greys included, is Blue.
BallType ClassifyLayoutColour(const engine::Color& pixel);
// A white pixel (red, green and blue all above 0.85) is an empty position: no ball, though it
// still counts toward the level's ball cap.
bool IsEmptyLayoutPixel(const engine::Color& pixel);
// Both rules together: the ball at a pixel, or nothing for an empty position.
std::optional<BallType> BallTypeAtPixel(const engine::Color& pixel);

}  // namespace game
