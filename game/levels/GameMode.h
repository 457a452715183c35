#pragma once
#include <cstdint>

namespace game {

// Stored in every level file; every level is played with limited moves for now.
enum class GameMode : std::int32_t {
    LimitedMoves = 0,
    Blitz = 1,
};

}  // namespace game
