/*
 * Holds the lookups behind the ball pack: layer name to number, layer names to mask bits, and
 * colour to pack entry. The switch in the const GetBallDataByType is the one place that ties a
 * colour to its field; the constructor, the non-const overload and the icon lookup go through it.
 */
#include "game/levels/BallPackData.h"

#include <array>
#include <utility>

namespace game {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 9> kGameLayers = {{
    {"Default", 0},
    {"Water", 4},
    {"Floor", 6},
    {"Player", 7},
    {"Obstacle", 8},
    {"Ball", 9},
    {"InvisibleBall", 10},
    {"LevelBall", 11},
    {"Wall", 12},
}};
}  // namespace

std::optional<int> GameLayerNumber(std::string_view name) {
    for (const auto& [layerName, number] : kGameLayers) {
        if (layerName == name) return number;
    }
    return std::nullopt;
}

std::uint32_t BallTemplate::LayerMaskBits() const {
    std::uint32_t bits = 0;
    for (const std::string& name : layerMask) {
        // "Ball" (9) and "LevelBall" (11) give 512 + 2048 = 2560. Bits are OR-ed, so a repeated
        // name changes nothing.
        if (auto number = GameLayerNumber(name)) bits |= 1u << *number;
    }
    return bits;
}

// A fresh template says Yellow, so each entry is stamped with its own colour here.
BallPackData::BallPackData() {
    for (BallType type : kAllBallTypes)
        GetBallDataByType(type)->ball.ballType = type;
}

std::vector<BallTemplate> BallPackData::BallTemplates() const {
    return {YellowBallData.ball, PinkBallData.ball, BlueBallData.ball, GreenBallData.ball,
            BlackBallData.ball};
}

const BallPackData::BallData* BallPackData::GetBallDataByType(BallType type) const {
    switch (type) {
        case BallType::Yellow:
            return &YellowBallData;
        case BallType::Pink:
            return &PinkBallData;
        case BallType::Blue:
            return &BlueBallData;
        case BallType::Green:
            return &GreenBallData;
        case BallType::Purple:
            return &BlackBallData;
        case BallType::Multicolor:
            return &MulticolorData;
    }
    return nullptr;
}

BallPackData::BallData* BallPackData::GetBallDataByType(BallType type) {
    // Casting const away is allowed because this overload runs on a non-const pack.
    return const_cast<BallData*>(std::as_const(*this).GetBallDataByType(type));
}

const std::string& BallPackData::GetSpriteByType(BallType type) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNoIcon;
    const BallData* data = GetBallDataByType(type);
    return data ? data->icon : kNoIcon;
}

}  // namespace game
