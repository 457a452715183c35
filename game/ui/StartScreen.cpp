#include "game/ui/StartScreen.h"

#include "game/core/MenuTargets.h"

namespace game {

void StartScreen::Show() {
    ScreenScript<StartScreen>::Show();
    if (LevelMap* levels = map.Get()) levels->Refresh();
    if (engine::GameObject* label = tapLabel.Get()) label->SetActive(false);
    Invoke("ShowLabel", kLabelDelaySeconds, [this] { ShowLabel(); });
}

void StartScreen::Hide() {
    MenuTargets::playButton.reset();
    ScreenScript<StartScreen>::Hide();
}

void StartScreen::LateUpdate() {
    // The button's place moves with the screen's size and safe area: kept fresh every frame.
    if (!active) return;
    if (engine::GameObject* play = tapLabel.Get()) {
        const engine::Vector3 at = play->transform()->position();
        MenuTargets::playButton = engine::Vector2(at.x, at.y);
    }
}

void StartScreen::ShowLabel() {
    if (engine::GameObject* label = tapLabel.Get()) label->SetActive(true);
}

}  // namespace game
