#pragma once
#include "engine/core/Component.h"

namespace game {

// What the UI buttons call: each goes to the game manager.
class ButtonMethods : public engine::ComponentOf<ButtonMethods> {
public:
    void OnClickLoadMainMenu();
    // Home in play: asks "Leave this level?" first (straight home when no popup can ask).
    void OnClickLeaveLevel();
    void OnClickStartLevel();
    void OnClickResetLevel();
    // The settings open over the screen that is up and close back to it.
    void OnClickOpenSettings();
    void OnClickCloseSettings();
    // Restarts and then starts again: the level-start work runs twice.
    void OnClickInstantRestartLevel();
};

}  // namespace game
