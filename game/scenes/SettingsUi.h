#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"

namespace game {

class ButtonMethods;
class GameScreen;

// A round gear button that opens the settings screen.
engine::GameObject* AddSettingsButton(engine::GameObject* parent, const engine::ui::Placement& at,
                                      ButtonMethods* buttons);

// On top of every screen of the canvas: the settings screen, the admin settings screen, the
// tutorial hand (with the first-shot lesson of level 1), the Back key and the frame-rate
// driven quality with its label.
void BuildSettingsUi(engine::GameObject* canvas, ButtonMethods* buttons, GameScreen* gameScreen);

}  // namespace game
