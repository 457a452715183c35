/*
 * Each show hides the tap prompt first, then schedules the delayed call that turns it back on.
 */
#include "game/ui/StartScreen.h"

namespace game {

void StartScreen::Show() {
    ScreenScript<StartScreen>::Show();
    if (engine::GameObject* label = tapLabel.Get()) label->SetActive(false);
    Invoke("ShowLabel", kLabelDelaySeconds, [this] { ShowLabel(); });
}

void StartScreen::ShowLabel() {
    if (engine::GameObject* label = tapLabel.Get()) label->SetActive(true);
}

}  // namespace game
