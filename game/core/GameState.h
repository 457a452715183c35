#pragma once
#include <string>

namespace game {

// Stored as numbers in authored screen data: the values never change. There is no 6.
enum class GameState : int {
    None = 0,
    MainMenu = 1,
    Playing = 2,
    LevelFailed = 3,
    LevelWon = 4,
    LevelWillFail = 5,
    AdminSettings = 7,
};

std::string ToString(GameState state);

}  // namespace game
