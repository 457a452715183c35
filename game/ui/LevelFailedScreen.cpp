/*
 * Shows the lost-level panel with its tap prompt held back for the delay.
 */
#include "game/ui/LevelFailedScreen.h"

namespace game {

void LevelFailedScreen::Show() {
    if (engine::GameObject* label = tapLabel.Get()) label->SetActive(false);
    ScreenScript<LevelFailedScreen>::Show();
    // Drops a pending call, so showing the screen again restarts the full delay.
    CancelInvoke("ShowLabel");
    Invoke("ShowLabel", kLabelDelaySeconds, [this] { ShowLabel(); });
}

void LevelFailedScreen::ShowLabel() {
    if (engine::GameObject* label = tapLabel.Get()) label->SetActive(true);
}

}  // namespace game
