#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game {

// The settings and tutorial pictures, drawn in code like UiSprites and shared per process.
class GameIcons {
public:
    // A cog wheel, white on clear (tint it with the image colour).
    static std::shared_ptr<engine::Sprite> Gear(int size);
    // A switch: a green track with the knob on the right when on, grey with it on the left
    // when off.
    static std::shared_ptr<engine::Sprite> Switch(int width, int height, bool on);
    // A pointing hand, white with a dark outline; pressing, the finger bends in and a ring
    // marks the touch.
    static std::shared_ptr<engine::Sprite> Hand(int size, bool pressing);

    // The shapes that tell ball colours apart without the colour, in ball colour order
    // (yellow star, pink ring, blue square, green triangle, purple diamond).
    static constexpr int kSymbolCount = 5;
    // White with a dark outline, readable on any ball colour; an index out of range gives
    // null.
    static std::shared_ptr<engine::Sprite> ColorSymbol(int index, int size);
    // The same shape as an inside test over the unit square (x, y in 0..1, y up).
    static bool InsideSymbol(int index, float x, float y);
};

}  // namespace game
