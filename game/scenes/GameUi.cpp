#include "game/scenes/GameUi.h"

namespace game {

void BuildGameUi(engine::Scene&, SoundLibrary&) {}

}  // namespace game
