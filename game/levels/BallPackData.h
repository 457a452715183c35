#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/BallType.h"

namespace game {

// The settings a ball of one colour is made from: its rigid body and collider, the layers it
// lives on and looks at, its three sounds and its material.
struct BallTemplate {
    BallType ballType = BallType::Yellow;
    float radius = 0.5f;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;          // the physics engine's gravity while in the heap
    bool useBuiltInPhysics = false;  // false: the game's own extra gravity every step
    std::string layer = "LevelBall";
    std::vector<std::string> layerMask = {"LevelBall"};  // what its overlap queries look at
    std::string clearSfx;
    std::string wallBounceSfx;
    std::string squezeInSfx;
    std::string material;  // the material name the colour manager lists for this colour

    // The mask as bits of the game's fixed layer numbers; unknown names add nothing.
    std::uint32_t LayerMaskBits() const;
};

// The game's fixed physics layer numbers by name ("LevelBall" is 11); nothing for other names.
std::optional<int> GameLayerNumber(std::string_view name);

// The ball pack: per colour the ball template and its goal icon.
class BallPackData {
public:
    struct BallData {
        BallTemplate ball;
        std::string icon;  // path of the icon picture; empty when the pack has none
    };

    BallData YellowBallData;
    BallData PinkBallData;
    BallData BlueBallData;
    BallData GreenBallData;
    BallData BlackBallData;  // the Purple entry: purple balls are drawn as black in layouts
    BallData MulticolorData;

    BallPackData();

    // The five ball templates in pack order: yellow, pink, blue, green, purple. The
    // multicolour entry is never among them.
    std::vector<BallTemplate> BallTemplates() const;
    // The entry for a colour; null for a value outside the enumeration.
    const BallData* GetBallDataByType(BallType type) const;
    BallData* GetBallDataByType(BallType type);
    // The icon of that entry (empty for a value outside the enumeration).
    const std::string& GetSpriteByType(BallType type) const;
};

}  // namespace game
