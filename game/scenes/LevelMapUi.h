#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/widgets/UiKit.h"

namespace game {

class LevelMap;

// The start screen's map of levels, filling `at` under `parent`.
LevelMap* BuildLevelMap(engine::GameObject* parent, const uikit::Placement& at);
// The chip with a star and the player's star total; returns its number's label.
engine::Text* BuildStarTotal(engine::GameObject* parent, const uikit::Placement& at);

}  // namespace game
