#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace game {

// Where the main menu's controls are on screen now (pixels, bottom-left origin), for players
// that tap without seeing: the bot and the tests. The start screen keeps it up to date.
struct MenuTargets {
    static inline std::optional<engine::Vector2> playButton;
};

}  // namespace game
