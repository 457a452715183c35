#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/core/GameState.h"

namespace game {

// The game's areas are ten levels each. Winning the last level of an area (10, 20, 30...)
// shows the new-area popup over the win card, once per area for the life of the save.
class NewAreaAnnouncer : public engine::ComponentOf<NewAreaAnnouncer> {
public:
    static constexpr int kLevelsPerArea = 10;
    static constexpr int kNamedAreas = 6;  // names and pictures repeat after the sixth area
    // After the win card has come in, before its continue prompt shows.
    float delaySeconds = 0.6f;

    void Start() override;

    // The area of a level, from 0.
    static int AreaOfLevel(int level);
    // The area's name in the player's language.
    static std::string AreaName(int area);

private:
    void StateChanged(GameState state);
    void Announce(int area);
};

}  // namespace game
