#pragma once
#include "engine/core/Scene.h"

namespace game {

class SoundLibrary;

// The UI canvas with every screen of the game loop.
void BuildGameUi(engine::Scene& scene, SoundLibrary& sounds);

}  // namespace game
