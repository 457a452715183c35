#pragma once
#include <cstdint>

namespace game {

// Stored in every level file: a move limit, or a clock (Blitz) with as many shots as fit in it.
enum class GameMode : std::int32_t {
    LimitedMoves = 0,
    Blitz = 1,
};

}  // namespace game
