/*
 * Turns a game state into its enumerator's name, or into its number when no enumerator matches.
 */
#include "game/core/GameState.h"

namespace game {

std::string ToString(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::MainMenu:
            return "MainMenu";
        case GameState::Playing:
            return "Playing";
        case GameState::LevelFailed:
            return "LevelFailed";
        case GameState::LevelWon:
            return "LevelWon";
        case GameState::LevelWillFail:
            return "LevelWillFail";
        case GameState::AdminSettings:
            return "AdminSettings";
    }
    // Reached by a value cast from a number that names no state: 6 gives "GameState(6)".
    return "GameState(" + std::to_string(static_cast<int>(state)) + ")";
}

}  // namespace game
