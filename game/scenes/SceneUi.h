#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/widgets/UiKit.h"

namespace game {

// The building blocks every screen builder uses.

// An empty UI element named `name` under `parent`, placed by `at`.
engine::GameObject* Element(engine::GameObject* parent, const std::string& name,
                            const uikit::Placement& at);
// Press feedback on a button: its content (label or icon, resting at its centre) sinks while it
// is held, and the button's animator squeezes it down and springs it back.
void AddPressFeedback(engine::Button* button, engine::GameObject* content);
// `label` shows the text of `key` in the player's language (its current text is the fallback).
engine::Text* Translated(engine::Text* label, const std::string& key, bool upperCase = false);

}  // namespace game
