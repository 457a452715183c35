#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The popup manager under `managers`, with its popup canvas and the popup templates (the
// new-area and purchase popups), and what opens the new-area popup as the player moves on.
void BuildPopups(engine::Scene& scene, engine::GameObject* managers);

}  // namespace game
