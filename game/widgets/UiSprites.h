#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game {

// The game's UI pictures, drawn in code at the size they are shown (canvas units), smooth at
// the edges. Each is drawn once per process and shared.
class UiSprites {
public:
    struct Style {
        engine::Color top = engine::Color::White();     // fill at the top edge
        engine::Color bottom = engine::Color::White();  // fill at the bottom edge
        float border = 0;                               // outline width, inside the shape
        engine::Color borderColor{1, 1, 1, 1};
    };

    // A rounded rectangle; `radius` is clamped to half the shorter side (a pill at most).
    static std::shared_ptr<engine::Sprite> RoundedRect(int width, int height, float radius,
                                                       const Style& style);
    static std::shared_ptr<engine::Sprite> RoundedRect(int width, int height, float radius,
                                                       engine::Color color) {
        return RoundedRect(width, height, radius, Style{color, color});
    }
    static std::shared_ptr<engine::Sprite> Circle(int diameter, const Style& style) {
        return RoundedRect(diameter, diameter, diameter * 0.5f, style);
    }
    // A house outline for the home button, white on clear (tint it with the image colour).
    static std::shared_ptr<engine::Sprite> HomeIcon(int size);
    // A soft round glow, opaque white in the middle fading to clear at the edge.
    static std::shared_ptr<engine::Sprite> Glow(int size);
    // A five-pointed star, white on clear.
    static std::shared_ptr<engine::Sprite> Star(int size);
    // A heart, white on clear (the lives row tints a dim one and a bright fill).
    static std::shared_ptr<engine::Sprite> Heart(int size);
};

}  // namespace game
