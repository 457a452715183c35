#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/levels/BallPackData.h"

namespace engine {
class Texture;
}

namespace game {

class Ball;

// The ball pack in play: the authored pack data with, per colour, the ball template object
// (outside every scene, copied by Instantiate) and the goal icon.
class BallPack {
public:
    BallPackData data;
    // Yellow, Pink, Blue, Green, Purple: one template object each, in pack order.
    std::array<std::shared_ptr<engine::GameObject>, 5> templateObjects;
    std::array<std::shared_ptr<engine::Texture>, 6> icons;  // by BallType value

    // The five templates' Ball components, in pack order.
    std::vector<Ball*> BallTemplates() const;
    // The icon of a colour (null when the pack has none).
    std::shared_ptr<engine::Texture> GetSpriteByType(BallType type) const;
};

}  // namespace game
