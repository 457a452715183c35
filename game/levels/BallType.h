#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The ball colours. The ball component names it `Ball::BallType` (an alias of this enum).
// Multicolor is never a ball's colour: it marks an overflow box that takes any colour.
// Persisted in level files by name and in scenes by number: only ever add new values.
enum class BallType : std::int32_t {
    Yellow = 0,
    Pink = 1,
    Blue = 2,
    Green = 3,
    Purple = 4,
    Multicolor = 5,
};

inline constexpr std::array<BallType, 6> kAllBallTypes = {BallType::Yellow, BallType::Pink,
                                                          BallType::Blue,   BallType::Green,
                                                          BallType::Purple, BallType::Multicolor};

// The five colours a ball can have, in ball pack order.
inline constexpr std::array<BallType, 5> kBallColours = {
    BallType::Yellow, BallType::Pink, BallType::Blue, BallType::Green, BallType::Purple};

// The enumeration name ("Yellow"); "Unknown" for a value outside the enumeration.
std::string_view BallTypeName(BallType type);
// The enumeration name, case-insensitively ("green" is Green); nothing for any other text.
std::optional<BallType> ParseBallType(std::string_view name);
bool IsBallType(std::int32_t value);

}  // namespace game
